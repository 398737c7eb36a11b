/*
 * Groups the settings by place through the name suffix. The switches start as false and the
 * numbers at 0; game play timing is in seconds and may be fractional, while the hourly bonus
 * spacing is a whole count.
 */
#pragma once
// Configuration section: video bonus placement and spacing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class VideoBonusConfig : public XmlRecord<VideoBonusConfig> {
public:
    static constexpr std::string_view XmlClassName = "VideoBonusConfig";

    std::optional<std::string> Name;
    std::int32_t MinLogindays = 0;
    bool IsShow_Home = false;
    bool IsShow_GamePlay = false;
    float StaySeconds_GamePlay = 0;
    float SpaceSeconds_GamePlay = 0;
    bool IsShow_DailyBonus = false;
    bool IsShow_HourlyBonus = false;
    std::int32_t SpaceCount_HourlyBonus = 0;
    std::int32_t PopPageDownloadVersion = 0;

    static std::vector<SerializerField> Describe();
};
