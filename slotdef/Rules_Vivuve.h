#pragma once
// Machine 44, Vivuve, as both sides number its jackpots: its pools run mini 0 to grand 3, the jackpots a spin reply
// lists grand 0 to mini 3 (ReversedTiers).

#include <cstdint>

#include "slotdef/ReversedTiers.h"

namespace slotdef {

class Rules_Vivuve : public ReversedTiers<4> {
public:
    // The jackpot chips and the pool each stands for (there is no grand chip: a full grid wins the grand).
    static constexpr std::int32_t MiniChip = 26;
    static constexpr std::int32_t MinorChip = 27;
    static constexpr std::int32_t MajorChip = 28;
    static constexpr int GrandTier = Tiers - 1;
};

}  // namespace slotdef
