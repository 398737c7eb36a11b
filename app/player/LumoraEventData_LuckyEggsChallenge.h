#pragma once
// The lucky-eggs challenge notice: opened once, and the version of its art.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class LumoraEventData_LuckyEggsChallenge : public XmlRecord<LumoraEventData_LuckyEggsChallenge> {
public:
    static constexpr std::string_view XmlClassName = "LumoraEventData_LuckyEggsChallenge";

    bool IsOpened = false;
    std::int32_t DownloadVersion = 0;

    static std::vector<SerializerField> Describe();
};
