#pragma once
// The pay lines (or the ways mode) of a machine definition. The rows each line names are the definition's
// (SlotData::Definition, slotdef::Definition::Lines).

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

    // The server names a line by its position in the list, from 0.
    std::int32_t Id = 0;

    static std::vector<SerializerField> Describe();
};

class RewardsData : public XmlRecord<RewardsData> {
public:
    static constexpr std::string_view XmlClassName = "RewardsData";

    // Win texts show no line numbers and no line multiplier.
    bool IsNoLine = false;
    // The machine pays ways: every combination of one row per reel. The same as the definition's.
    bool AllLine = false;
    // Wilds landing in free spins stay as sticky copies; the machine has a sticky reel area. The same as the
    // definition's.
    bool Sticky = false;
    std::optional<std::vector<std::shared_ptr<::RewardData>>> RewardData;

    static std::vector<SerializerField> Describe();
};
