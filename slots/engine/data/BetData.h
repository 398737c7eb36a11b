#pragma once
// The bet settings of a machine definition.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/player/XmlRecord.h"

class BetData : public XmlRecord<BetData> {
public:
    static constexpr std::string_view XmlClassName = "BetData";

    // The machine's base bet: the bet multiplier is the bet divided by it.
    std::int32_t BaseBet = 0;
    // The divisor used instead when the machine does not pay ways and BaseBet is 1; the bottom bar's default lines.
    std::int32_t BetLineDefault = 0;
    // One value per bet step (the bet per reel of some machines), each element holding the number as text.
    std::optional<std::vector<std::int32_t>> BetItem;
    // Free spins per free-spin type.
    std::optional<std::vector<std::int32_t>> FreeSpinItem;

    static std::vector<SerializerField> Describe();
};
