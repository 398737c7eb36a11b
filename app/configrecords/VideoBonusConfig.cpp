/*
 * Describes the video bonus settings to the serializer as ten attributes. The suffix of a name
 * tells which place the setting belongs to: `_GamePlay` has a switch and two times in seconds,
 * `_HourlyBonus` a switch and a count, `_Home` and `_DailyBonus` a switch alone.
 */
#include "app/configrecords/VideoBonusConfig.h"

std::vector<SerializerField> VideoBonusConfig::Describe() {
    using F = SerializerFields<VideoBonusConfig>;
    return {
        F::Attribute("Name", &VideoBonusConfig::Name),
        F::Attribute("MinLogindays", &VideoBonusConfig::MinLogindays),
        F::Attribute("IsShow_Home", &VideoBonusConfig::IsShow_Home),
        F::Attribute("IsShow_GamePlay", &VideoBonusConfig::IsShow_GamePlay),
        F::Attribute("StaySeconds_GamePlay", &VideoBonusConfig::StaySeconds_GamePlay),
        F::Attribute("SpaceSeconds_GamePlay", &VideoBonusConfig::SpaceSeconds_GamePlay),
        F::Attribute("IsShow_DailyBonus", &VideoBonusConfig::IsShow_DailyBonus),
        F::Attribute("IsShow_HourlyBonus", &VideoBonusConfig::IsShow_HourlyBonus),
        F::Attribute("SpaceCount_HourlyBonus", &VideoBonusConfig::SpaceCount_HourlyBonus),
        F::Attribute("PopPageDownloadVersion", &VideoBonusConfig::PopPageDownloadVersion),
    };
}
