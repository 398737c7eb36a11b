#pragma once
// Configuration section: interstitial ads. `Interval` is in seconds, `AF_Source` a text that must
// contain the player's attribution source, `RemovePay` the total paid from which interstitials stop.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/configrecords/InterstitialConfig.h"
#include "app/player/XmlRecord.h"

class InterstitialsConfig : public XmlRecord<InterstitialsConfig> {
public:
    static constexpr std::string_view XmlClassName = "InterstitialsConfig";

    std::optional<std::string> Name;
    std::int32_t LevelLimit = 0;
    std::int32_t Interval = 0;
    std::int32_t TotalTimes = 0;
    double RemovePay = 0;
    std::optional<std::string> AF_Source;
    std::optional<std::vector<std::shared_ptr<::InterstitialConfig>>> InterstitialConfig;

    static std::vector<SerializerField> Describe();
};
