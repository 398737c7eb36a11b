#pragma once
// The jackpot pools a hold-and-spin series pays its jackpot chips from, as the maths sees them: the coins a
// jackpot of a type is worth at a bet, paid at once (a progressive pool then starts again from its base). The
// server hands in its pools; the simulation of the return and tests hand in fixed values. Called on the thread
// that plays the spin.

#include <cstdint>

namespace slotmaths {

class ChipJackpots {
public:
    virtual ~ChipJackpots() = default;
    // Pays the jackpot of `type` (0 the smallest tier up) for a series played at `bet` coins per spin.
    virtual std::int64_t Pay(std::int32_t type, std::int64_t bet) = 0;
};

}  // namespace slotmaths
