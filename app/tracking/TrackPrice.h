#pragma once
// Purchase-price attribution events: enabled, event name and price steps.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class TrackPrice : public XmlRecord<TrackPrice> {
public:
    static constexpr std::string_view XmlClassName = "TrackPrice";

    bool Enable = false;
    std::optional<std::string> Name;
    std::optional<std::string> Values;

    static std::vector<SerializerField> Describe();
};
