/*
 * Measures a machine by playing it: Simulate runs paid spins one after another on a single series
 * state, finishing each spin's series before the next stake, and Split books every outcome under
 * the kind of spin that made it. Certify runs Simulate on several threads and sums the parts with
 * Add. The ratios and the confidence width are derived from those sums afterwards, so parts can be
 * merged in any grouping.
 */
#include "tools/gameserver/maths/ReturnToPlayer.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "tools/gameserver/maths/MachineEntry.h"

namespace slotmaths {

namespace {

// Adds one spin's win to the part of the pays it belongs to.
void Split(const SpinOutcome& outcome, ReturnToPlayer& figures) {
    for (const auto& jackpot : outcome.Jackpots) figures.JackpotReturned += jackpot.value;
    switch (outcome.Played) {
    case SpinOutcome::Kind::Base: {
        // Gift pays are in units and Win is in coins, hence the multiplier. A win of 100 with a
        // gift pay of 4 at multiplier 10 books 40 as feature and 60 as base.
        const std::int64_t gifts = outcome.Pays.GiftPay * outcome.Multiplier;
        figures.BaseReturned += outcome.Win + outcome.JackpotsApart - gifts;
        figures.FeatureReturned += gifts;
        break;
    }
    case SpinOutcome::Kind::Free: figures.FreeReturned += outcome.Win + outcome.JackpotsApart; break;
    case SpinOutcome::Kind::ReSpin: figures.FeatureReturned += outcome.Win + outcome.JackpotsApart; break;
    }
}

}  // namespace

double ReturnToPlayer::StandardDeviation() const {
    if (Spins < 2) return 0.0;
    const double n = static_cast<double>(Spins);
    const double mean = Rtp();
    // The sample variance from running sums. Two trials returning 0 and 2 stakes give SumSquares 4
    // and mean 1, so (4 - 2) / 1 = 2. Rtp() stands for the mean per trial, which needs each
    // trial's cost to equal the bet SumSquares divides by.
    const double variance = (SumSquares - n * mean * mean) / (n - 1.0);
    // Rounding can take the variance of near-equal trials just below zero, where sqrt would give
    // NaN.
    return variance > 0.0 ? std::sqrt(variance) : 0.0;
}

double ReturnToPlayer::HalfWidth99() const {
    return Spins > 0 ? Z99 * StandardDeviation() / std::sqrt(static_cast<double>(Spins)) : 0.0;
}

void ReturnToPlayer::Add(const ReturnToPlayer& o) {
    Spins += o.Spins;
    Staked += o.Staked;
    Returned += o.Returned;
    BaseReturned += o.BaseReturned;
    FreeReturned += o.FreeReturned;
    FeatureReturned += o.FeatureReturned;
    JackpotReturned += o.JackpotReturned;
    Hits += o.Hits;
    Triggers += o.Triggers;
    SeriesSpins += o.SeriesSpins;
    SumSquares += o.SumSquares;
}

ReturnToPlayer ReturnToPlayer::Simulate(const SlotMachine& machine, std::int64_t bet, std::int64_t spins,
                                        std::uint64_t seed, std::int32_t betIndex, bool growing) {
    ReturnToPlayer figures;
    SpinRandom random(seed);
    SeriesState state;
    state.BetIndex = betIndex;
    SpinOutcome outcome;
    const auto* rules = machine.Rules();
    const int tiers = rules ? rules->JackpotTiers() : 0;
    BasePools bases(tiers);
    GrowingPools grown(tiers, MachineEntry::PoolShare(machine.Definition().Version));
    // The cast gives both arms one type, so the reference binds to the chosen pools themselves.
    ChipJackpots& pools = growing ? static_cast<ChipJackpots&>(grown) : bases;
    // A feature game of the machine's own commands that the spin left (a pick game) is played at once.
    const auto featureGame = [&]() -> std::int64_t {
        if (!rules) return 0;
        const std::int64_t paid = rules->SimulateFeatureGame(machine.Definition(), state, random, pools);
        figures.JackpotReturned += paid;
        return paid;
    };
    for (std::int64_t i = 0; i < spins; ++i) {
        machine.Play(state, bet, random, outcome, nullptr, &pools);
        // Only paid spins feed the pools. This comes after Play and before featureGame, so a pick
        // game left by this spin is paid from pools that already hold its share.
        if (tiers > 0) grown.Grow();
        ++figures.Spins;
        figures.Staked += outcome.Cost;
        std::int64_t trial = outcome.Win + outcome.JackpotsApart + featureGame();
        Split(outcome, figures);
        if (outcome.Win > 0) ++figures.Hits;
        if (state.InSeries()) ++figures.Triggers;
        // Everything won in here joins the same trial, since series spins carry no stake of their
        // own in these figures.
        while (state.InSeries() || state.FeatureWaits()) {
            if (rules) rules->SimulateChoice(machine.Definition(), state, random);
            machine.Play(state, bet, random, outcome, nullptr, &pools);
            ++figures.SeriesSpins;
            trial += outcome.Win + outcome.JackpotsApart + featureGame();
            Split(outcome, figures);
        }
        figures.Returned += trial;
        if (bet > 0) {
            const double times = static_cast<double>(trial) / static_cast<double>(bet);
            figures.SumSquares += times * times;
        }
    }
    return figures;
}

ReturnToPlayer ReturnToPlayer::Certify(const SlotMachine& machine, std::int64_t bet, std::int64_t spins,
                                       std::uint64_t seed, unsigned threads, std::int32_t betIndex, bool growing) {
    threads = std::max(1u, threads);
    std::vector<ReturnToPlayer> parts(threads);
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < threads; ++w) {
        // The remainder goes to the first workers: 10 spins on 4 threads are shared 3, 3, 2, 2.
        const std::int64_t share = spins / threads + (static_cast<std::int64_t>(w) < spins % threads ? 1 : 0);
        workers.emplace_back(
            [&, w, share] { parts[w] = Simulate(machine, bet, share, WorkerSeed(seed, w), betIndex, growing); });
    }
    ReturnToPlayer total;
    for (unsigned w = 0; w < threads; ++w) {
        // A part is read only once its worker has ended; until then that worker alone writes it.
        workers[w].join();
        total.Add(parts[w]);
    }
    return total;
}

// The odd factor keeps the products distinct modulo 2^64, and the + 1 keeps worker 0 off the bare
// seed, so Certify on one thread plays another stream than Simulate with the same seed.
std::uint64_t ReturnToPlayer::WorkerSeed(std::uint64_t seed, unsigned worker) {
    // Distinct seeds a long way apart; SpinRandom spreads each through splitmix64.
    return seed ^ (0xD1B54A32D192ED03ull * (static_cast<std::uint64_t>(worker) + 1));
}

}  // namespace slotmaths
