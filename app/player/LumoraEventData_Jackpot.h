#pragma once
// The jackpot event: the version of its art.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class LumoraEventData_Jackpot : public XmlRecord<LumoraEventData_Jackpot> {
public:
    static constexpr std::string_view XmlClassName = "LumoraEventData_Jackpot";

    std::int32_t DownloadVersion = 0;

    static std::vector<SerializerField> Describe();
};
