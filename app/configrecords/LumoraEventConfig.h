#pragma once
// One timed event: name, parameter, address, the client versions it runs on and its art version.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class LumoraEventConfig : public XmlRecord<LumoraEventConfig> {
public:
    static constexpr std::string_view XmlClassName = "LumoraEventConfig";

    std::optional<std::string> Name;
    std::optional<std::string> Parameter;
    std::optional<std::string> Url;
    std::int32_t MinClientVersion = 0;
    std::int32_t MaxClientVersion = 0;
    std::int32_t DownloadVersion = 0;

    static std::vector<SerializerField> Describe();
};
