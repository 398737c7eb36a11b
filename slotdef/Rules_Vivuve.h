#pragma once
// Machine 44, Vivuve, as both sides number its jackpots. Its pools and their lists run from the smallest (tier 0
// mini, 1 minor, 2 major, 3 grand); the jackpots a spin reply lists (JackpotResult::type) run the other way, grand 0,
// major 1, minor 2, mini 3. The server writes a won pool's type with TypeOfTier and the client reads it back with
// TierOfType, so that both sides keep one numbering.

#include <cstdint>

namespace slotdef {

class Rules_Vivuve {
public:
    static constexpr int Tiers = 4;
    // The jackpot chips and the pool each stands for (there is no grand chip: a full grid wins the grand).
    static constexpr std::int32_t MiniChip = 26;
    static constexpr std::int32_t MinorChip = 27;
    static constexpr std::int32_t MajorChip = 28;
    static constexpr int GrandTier = Tiers - 1;

    // The listed jackpot type of a pool tier (0 the mini); -1 for a tier outside the pools.
    static constexpr std::int32_t TypeOfTier(int tier) { return tier >= 0 && tier < Tiers ? Tiers - 1 - tier : -1; }
    // The pool tier of a listed jackpot type; -1 for a type that names no pool.
    static constexpr int TierOfType(std::int32_t type) {
        for (int tier = 0; tier < Tiers; ++tier) {
            if (TypeOfTier(tier) == type) return tier;
        }
        return -1;
    }
};

}  // namespace slotdef
