#pragma once
// How the hold-and-spin chip machines' spin replies number their jackpots (JackpotResult::type, and whatever is
// keyed by it): grand 0, major 1, minor 2, mini 3, the reverse of their pools' own order (pool lists, pool displays
// and tier multiples run from tier 0, the mini, to tier 3, the grand). A machine's server writes a won pool's type
// with TypeOfTier and its client reads it back with TierOfType, so that both sides keep one numbering. Pure
// functions; any thread.
//
//   result.type = slotdef::ChipJackpotTypes::TypeOfTier(tier);                 // the server
//   const int tier = slotdef::ChipJackpotTypes::TierOfType(result.type);       // the client, -1: no pool

#include <cstdint>

namespace slotdef {

class ChipJackpotTypes {
public:
    static constexpr int Tiers = 4;
    static constexpr int MiniTier = 0;
    static constexpr int GrandTier = Tiers - 1;

    // The listed type of a pool tier (0 the mini); -1 for a tier outside the pools.
    static constexpr std::int32_t TypeOfTier(int tier) { return tier >= 0 && tier < Tiers ? Tiers - 1 - tier : -1; }
    // The pool tier of a listed type; -1 for a type that names no pool.
    static constexpr int TierOfType(std::int32_t type) { return type >= 0 && type < Tiers ? Tiers - 1 - type : -1; }
};

}  // namespace slotdef
