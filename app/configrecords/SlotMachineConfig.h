#pragma once
// One configured machine: `Version` is the machine code; the download versions are what the player
// record's versions are compared with.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class SlotMachineConfig : public XmlRecord<SlotMachineConfig> {
public:
    static constexpr std::string_view XmlClassName = "SlotMachineConfig";

    std::int32_t Version = 0;
    std::int32_t MachineItemDownloadVersion = 0;
    std::int32_t MachineItemEffectDownloadVersion = 0;
    std::int32_t MachineItemLoadingDownloadVersion = 0;
    std::int32_t MachineDownloadVersion = 0;
    std::int32_t MinClientVersion = 0;

    static std::vector<SerializerField> Describe();
};
