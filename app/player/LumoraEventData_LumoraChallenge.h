#pragma once
// The card challenge notice: opened once, and the version of its art.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class LumoraEventData_LumoraChallenge : public XmlRecord<LumoraEventData_LumoraChallenge> {
public:
    static constexpr std::string_view XmlClassName = "LumoraEventData_LumoraChallenge";

    bool IsOpened = false;
    std::int32_t DownloadVersion = 0;

    static std::vector<SerializerField> Describe();
};
