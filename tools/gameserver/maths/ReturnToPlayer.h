#pragma once
// The long-run figures of a machine at one bet, played by the server's own spin (SlotMachine::Play): paid base
// spins, each with the free spins and re-spins it leads to played out at once (the player's choices before a
// series made as the machine's rules simulate them), counting what came back. One
// trial is a paid spin with its series; the figures are reckoned over trials.
//
// Pays are split three ways: base (what paid spins win, gift pays aside), free spins (everything a free spin
// wins) and features (what re-spins win, and the gift pays of paid spins); the three add up to Returned. Of
// everything returned, JackpotReturned is what jackpots paid: the pools at their bases (BasePools), or with
// `growing` the machine's own pools as the server keeps them (GrowingPools: each paid spin adds the machine's
// share, a jackpot pays what its pool holds at the bet, the pool starts again from its base).
//
// Simulate plays one random stream; Certify splits the trials over worker threads, worker w playing its share
// from its own stream (WorkerSeed), so that a seed and a thread count always give the same figures.

#include <cstdint>

#include "tools/gameserver/maths/SlotMachine.h"

namespace slotmaths {

class ReturnToPlayer {
public:
    // The two-sided 99 % quantile of the normal distribution.
    static constexpr double Z99 = 2.5758293035489004;

    std::int64_t Spins = 0;     // paid base spins (trials)
    std::int64_t Staked = 0;    // coins
    std::int64_t Returned = 0;  // coins, series included
    std::int64_t BaseReturned = 0;
    std::int64_t FreeReturned = 0;
    std::int64_t FeatureReturned = 0;
    std::int64_t JackpotReturned = 0;
    std::int64_t Hits = 0;      // base spins that won anything themselves
    std::int64_t Triggers = 0;  // base spins that started free spins or re-spins
    std::int64_t SeriesSpins = 0;
    // Over trials: the sum of (trial's return / trial's stake) squared.
    double SumSquares = 0.0;

    double Rtp() const { return Staked > 0 ? static_cast<double>(Returned) / static_cast<double>(Staked) : 0.0; }
    double HitFrequency() const { return Spins > 0 ? static_cast<double>(Hits) / static_cast<double>(Spins) : 0.0; }
    // The share of everything returned that a part (BaseReturned, FreeReturned, FeatureReturned) makes.
    double Share(std::int64_t part) const {
        return Returned > 0 ? static_cast<double>(part) / static_cast<double>(Returned) : 0.0;
    }
    // The standard deviation of one trial's return, in stakes.
    double StandardDeviation() const;
    // Half the width of the 99 % confidence interval of Rtp().
    double HalfWidth99() const;

    void Add(const ReturnToPlayer& other);

    // `betIndex` is the bet step every paid spin names (a machine whose strips follow the step).
    static ReturnToPlayer Simulate(const SlotMachine& machine, std::int64_t bet, std::int64_t spins, std::uint64_t seed,
                                   std::int32_t betIndex = 0, bool growing = false);
    static ReturnToPlayer Certify(const SlotMachine& machine, std::int64_t bet, std::int64_t spins, std::uint64_t seed,
                                  unsigned threads, std::int32_t betIndex = 0, bool growing = false);
    static std::uint64_t WorkerSeed(std::uint64_t seed, unsigned worker);
};

}  // namespace slotmaths
