#pragma once
// One interstitial placement: `Name` is the placement id, `Pby` the percentage (0 to 100) of
// decisions that may show it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class InterstitialConfig : public XmlRecord<InterstitialConfig> {
public:
    static constexpr std::string_view XmlClassName = "InterstitialConfig";

    std::optional<std::string> Name;
    std::int32_t Pby = 0;
    std::int32_t Params = 0;

    static std::vector<SerializerField> Describe();
};
