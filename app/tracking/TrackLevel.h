#pragma once
// Level attribution events: enabled, event name and level steps.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class TrackLevel : public XmlRecord<TrackLevel> {
public:
    static constexpr std::string_view XmlClassName = "TrackLevel";

    bool Enable = false;
    std::optional<std::string> Name;
    std::optional<std::string> Values;

    static std::vector<SerializerField> Describe();
};
