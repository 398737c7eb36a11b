#pragma once
// The pay lines (or the ways mode) of a machine definition.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/player/XmlRecord.h"

class RewardData : public XmlRecord<RewardData> {
public:
    static constexpr std::string_view XmlClassName = "RewardData";

    std::int32_t Id = 0;
    // One row number per reel, counted from 1 at the top, separated by "." (1.2.3.2.1 is a V over five reels).
    // The server names a line by its position in the list, from 0.
    std::string Line;

    static std::vector<SerializerField> Describe() {
        using F = SerializerFields<RewardData>;
        return {F::Attribute("Id", &RewardData::Id), F::Attribute("Line", &RewardData::Line)};
    }
};

class RewardsData : public XmlRecord<RewardsData> {
public:
    static constexpr std::string_view XmlClassName = "RewardsData";

    // Win texts show no line numbers and no line multiplier.
    bool IsNoLine = false;
    // The machine pays ways: every combination of one row per reel.
    bool AllLine = false;
    // Wilds landing in free spins stay as sticky copies; the machine has a sticky reel area.
    bool Sticky = false;
    std::optional<std::vector<std::shared_ptr<::RewardData>>> RewardData;

    static std::vector<SerializerField> Describe() {
        using F = SerializerFields<RewardsData>;
        return {F::Attribute("IsNoLine", &RewardsData::IsNoLine), F::Attribute("AllLine", &RewardsData::AllLine),
                F::Attribute("Sticky", &RewardsData::Sticky), F::Element("RewardData", &RewardsData::RewardData)};
    }
};
