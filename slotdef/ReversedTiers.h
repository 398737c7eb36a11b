#pragma once
// The jackpot numbering of machines whose pools and pool lists run from the smallest (tier 0 mini up to the grand)
// while the jackpots a reply lists (JackpotResult::type) run the other way (the grand 0). The server writes a won
// pool's type with TypeOfTier and the client reads it back with TierOfType, so that both sides keep one numbering.

#include <cstdint>

namespace slotdef {

template <int TierCount>
class ReversedTiers {
public:
    static constexpr int Tiers = TierCount;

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
