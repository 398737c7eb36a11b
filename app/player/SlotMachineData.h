#pragma once
// The player record of one machine: download versions of its tile, tile effect, loading art and
// bundle, the last bet step and the last reel result. `Version` is the machine code.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class SlotMachineData : public XmlRecord<SlotMachineData> {
public:
    static constexpr std::string_view XmlClassName = "SlotMachineData";

    std::int32_t Version = 0;
    std::optional<std::string> Name;
    bool IsLocal = false;
    std::int32_t MachineItemDownloadVersion = 0;
    bool IsMachineItemDownloadComplete = false;
    std::int32_t MachineItemEffectDownloadVersion = 0;
    bool IsMachineItemEffectDownloadComplete = false;
    std::int32_t MachineItemLoadingDownloadVersion = 0;
    bool IsMachineItemLoadingDownloadComplete = false;
    std::int32_t MachineDownloadVersion = 0;
    bool IsMachineDownloadComplete = false;
    std::int32_t LastBetindex = 0;
    std::int32_t LastBetindex_PreAverage = 0;
    std::optional<std::vector<std::int32_t>> LastResultindex;
    std::optional<std::vector<std::int32_t>> LastResult_ServerData;
    std::optional<std::vector<std::string>> GameDatas;
    std::optional<std::vector<std::string>> Chips;
    std::int32_t EnterCount = 0;

    static std::vector<SerializerField> Describe();
};
