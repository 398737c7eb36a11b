#pragma once
// The new-machine notice: the machine code it announces, how often it showed, whether the
// machine was played, and the version of its art.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class LumoraEventData_NewSlot : public XmlRecord<LumoraEventData_NewSlot> {
public:
    static constexpr std::string_view XmlClassName = "LumoraEventData_NewSlot";

    std::int32_t Version = 0;
    std::int32_t PopCount = 0;
    bool IsPlayed = false;
    std::int32_t DownloadVersion = 0;

    static std::vector<SerializerField> Describe();
};
