#pragma once
// Configuration section: when to ask for a rating.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class RateUsGuide : public XmlRecord<RateUsGuide> {
public:
    static constexpr std::string_view XmlClassName = "RateUsGuide";

    std::int32_t MinMultiplierWin = 0;
    std::int32_t MinuteSpace = 0;

    static std::vector<SerializerField> Describe();
};
