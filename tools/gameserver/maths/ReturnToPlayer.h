#pragma once
// The long-run figures of a machine at one bet: plays paid base spins, each with the free spins and re-spins it
// leads to played out at once, and counts what came back. Deterministic for a seed.

#include <cstdint>

#include "tools/gameserver/maths/SlotMachine.h"

namespace slotmaths {

class ReturnToPlayer {
public:
    std::int64_t Spins = 0;     // paid base spins
    std::int64_t Staked = 0;    // coins
    std::int64_t Returned = 0;  // coins, series included
    std::int64_t Hits = 0;      // base spins that won anything themselves
    std::int64_t Triggers = 0;  // base spins that started free spins or re-spins
    std::int64_t SeriesSpins = 0;

    double Rtp() const { return Staked > 0 ? static_cast<double>(Returned) / static_cast<double>(Staked) : 0.0; }
    double HitFrequency() const { return Spins > 0 ? static_cast<double>(Hits) / static_cast<double>(Spins) : 0.0; }

    static ReturnToPlayer Simulate(const SlotMachine& machine, std::int64_t bet, std::int64_t spins,
                                   std::uint64_t seed);
};

}  // namespace slotmaths
