// A drawn prize's mean as pools that expect means hear it, reckoned each time (ChipJackpots::ReckonDrawn) or once
// for its table and bets and kept (ReckonDrawnKept): the same figures either way, its pays asked only when a mean
// is not kept, and nothing at all for pools that take the draws as drawn.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "tools/gameserver/maths/engine/ChipJackpots.h"

namespace {

using slotmaths::ChipJackpots;

// Pools that hear every mean: each Reckon's coins and jackpot coins, in order.
class HearingPools final : public ChipJackpots {
public:
    explicit HearingPools(bool expects) : expects_(expects) {}
    std::int64_t Pay(std::int32_t, std::int64_t) override { return 0; }
    bool ExpectsChips() const override { return expects_; }
    void Reckon(double coins, double jackpotCoins) override { heard.emplace_back(coins, jackpotCoins); }
    std::vector<std::pair<double, double>> heard;

private:
    bool expects_;
};

// Two prize tables: entry 1 of each is a pool's.
constexpr std::array<std::uint32_t, 3> kTableA = {{3, 1, 0}};
constexpr std::array<std::uint32_t, 3> kTableB = {{1, 1, 2}};
// The coins entry k pays at a bet: 10, 40 and 100 times the bet over 100.
constexpr std::array<std::int64_t, 3> kPays = {{10, 40, 100}};

struct Draw {
    const std::array<std::uint32_t, 3>* table;
    int variant;
    std::int64_t bet;
    std::int64_t drawn;  // coins the draw paid (a pool's when entry 1's)
    bool drawnPooled;
    double coins;  // what the mean adds: its coins less those drawn
    double jackpotCoins;
};

TEST(ChipJackpotsTest, AKeptMeanIsTheMeanOfItsTableAndBetsAndIsPricedOnce) {
    // Means: table A at bet 100 (3 * 10 + 1 * 40) / 4 = 17.5 coins, 10 of them a pool's; at bet 200 twice that;
    // table B at bet 100 (10 + 40 + 2 * 100) / 4 = 62.5, 10 a pool's. A variant of table A (a table read another
    // way) is kept apart: here the same weights, so the same mean.
    const std::vector<Draw> draws = {
        {&kTableA, 0, 100, 40, true, 17.5 - 40, 10 - 40},
        {&kTableA, 0, 100, 10, false, 17.5 - 10, 10},
        {&kTableA, 0, 200, 0, false, 35, 20},
        {&kTableB, 0, 100, 100, false, 62.5 - 100, 10},
        {&kTableA, 1, 100, 0, false, 17.5, 10},
        {&kTableA, 0, 100, 0, false, 17.5, 10},
    };
    // Priced (entries of weight: A two, B three) only where the table, variant and bets were not kept before.
    const std::vector<int> pricedAt = {2, 0, 2, 3, 2, 0};
    HearingPools kept(true);
    HearingPools each(true);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const Draw& d = draws[i];
        int priced = 0;
        const auto pay = [&](std::size_t k) {
            ++priced;
            return kPays[k] * d.bet / 100;
        };
        const auto pooled = [](std::size_t k) { return k == 1; };
        kept.ReckonDrawnKept(d.table, d.variant, d.bet, d.bet, *d.table, 0, pay, pooled, d.drawn, d.drawnPooled);
        EXPECT_EQ(priced, pricedAt[i]) << "draw " << i;
        each.ReckonDrawn(*d.table, 0, pay, pooled, d.drawn, d.drawnPooled);
        ASSERT_EQ(kept.heard.size(), i + 1);
        EXPECT_EQ(kept.heard[i].first, d.coins) << "draw " << i;
        EXPECT_EQ(kept.heard[i].second, d.jackpotCoins) << "draw " << i;
        EXPECT_EQ(kept.heard[i], each.heard[i]) << "draw " << i;
    }
}

TEST(ChipJackpotsTest, MeansBeyondTheFewKeptAreReckonedAgainAlike) {
    // Far more bets than means are kept: each still hears its own mean (7 / 40 of the bet, a tenth of it a pool's), and
    // the first bet's, asked again at the end, too.
    HearingPools pools(true);
    const auto pay = [](std::int64_t bet) { return [bet](std::size_t k) { return kPays[k] * bet / 100; }; };
    const auto pooled = [](std::size_t k) { return k == 1; };
    std::vector<std::int64_t> bets;
    for (std::int64_t bet = 100; bet <= 4000; bet += 100) bets.push_back(bet);
    bets.push_back(100);
    for (const auto bet : bets) pools.ReckonDrawnKept(&kTableA, 0, bet, bet, kTableA, 0, pay(bet), pooled, 0, false);
    ASSERT_EQ(pools.heard.size(), bets.size());
    for (std::size_t i = 0; i < bets.size(); ++i) {
        EXPECT_EQ(pools.heard[i].first, static_cast<double>(bets[i] * 7) / 40) << "bet " << bets[i];
        EXPECT_EQ(pools.heard[i].second, static_cast<double>(bets[i]) / 10) << "bet " << bets[i];
    }
}

TEST(ChipJackpotsTest, PoolsThatTakeDrawsAsDrawnHearAndPriceNothing) {
    HearingPools pools(false);
    int priced = 0;
    const auto pay = [&](std::size_t k) {
        ++priced;
        return kPays[k];
    };
    pools.ReckonDrawnKept(
        &kTableA, 0, 100, 100, kTableA, 0, pay, [](std::size_t) { return true; }, 40, true);
    pools.ReckonDrawn(kTableA, 0, pay, 40);
    EXPECT_EQ(priced, 0);
    EXPECT_TRUE(pools.heard.empty());
}

}  // namespace
