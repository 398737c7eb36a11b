// The four-tier minimum-bet locks and their tip, with minimum bets of 3,600 (mini), 7,600 (minor), 13,600 (major)
// and 17,600 (grand): the locks on the first bet and on a change of step, the tip's tier, text and delay, the tip
// dropped by a first bet above every minimum, no change on a repeated step; and the pools' multiples with a floor
// on every tier.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ui/jackpot/TierBetLocks.h"
#include "ui/jackpot/TierPoolTicker.h"

namespace {

// Ordered by tier from mini to grand and rising, so the tiers a bet leaves locked are always the
// upper ones.
constexpr std::array<std::int64_t, 4> MinBets = {3'600, 7'600, 13'600, 17'600};

TierBetLocks Locks() {
    TierBetLocks locks;
    locks.SetMinBets(MinBets);
    return locks;
}

// Steps within a case share one set of locks, because the result depends on earlier bets: the
// first bet's tip waits 2 s, later ones open at once. The tip names the lowest tier still locked,
// so 10,000 gives the major's 13,600 and not the grand's 17,600. A bet equal to a minimum opens
// that tier, as 17,600 does for the grand.
TEST(TierBetLocksTest, TheLocksAndTheTipFollowEachBet) {
    struct Step {
        std::int64_t bet;
        std::int32_t type;
        bool changed;
        std::array<bool, 4> locked;
        std::optional<float> delay;  // none: no tip
        std::string tip;             // the tip's text, when one opens
    };
    struct Case {
        const char* says;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"first bet 5,000: minor tip 2 s later",
         {{5'000, 0, true, {false, true, true, true}, 2.0f,
           "Min bet requirement of <color=#FFFF00FF>7,600</color> for MINOR Jackpot"}}},
        {"first bet 20,000: nothing locked, no tip and none owed after",
         {{20'000, 0, true, {false, false, false, false}, std::nullopt, ""},
          {20'000, 0, false, {}, std::nullopt, ""}}},
        {"lowered to 10,000, then raised to 15,000 and to 17,600",
         {{20'000, 0, true, {false, false, false, false}, std::nullopt, ""},
          {10'000, -1, true, {false, false, true, true}, 0.0f,
           "Min bet requirement of <color=#FFFF00FF>13,600</color> for MAJOR Jackpot"},
          {15'000, 1, true, {false, false, false, true}, 0.0f,
           "Min bet requirement of <color=#FFFF00FF>17,600</color> for GRAND Jackpot"},
          {17'600, 1, true, {false, false, false, false}, std::nullopt, ""}}},
        {"below every minimum: all four locked, the mini line",
         {{1'000, 0, true, {true, true, true, true}, 2.0f,
           "Min bet requirement of <color=#FFFF00FF>3,600</color> for MINI Jackpot"}}},
    };
    for (const auto& c : cases) {
        TierBetLocks locks = Locks();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            const auto shown = locks.OnBet(s.bet, s.type, s.changed);
            EXPECT_EQ(shown.LocksSet, s.changed) << c.says << ", step " << i;
            // When the step did not change, LocksSet is false and the lock list carries no answer,
            // so it is not compared.
            if (s.changed) {
                EXPECT_EQ(shown.Locked, s.locked) << c.says << ", step " << i;
            }
            EXPECT_EQ(shown.TipDelay, s.delay) << c.says << ", step " << i;
            if (shown.TipDelay) {
                EXPECT_EQ(locks.TipText(), s.tip) << c.says << ", step " << i;
                // Reports the tip as opened, and only when one was due, before the next bet of the
                // run is sent.
                locks.Opened();
            }
        }
    }
}

TEST(TierBetLocksTest, ARepeatedStepChangesNoLockAndOpensNoTip) {
    TierBetLocks locks = Locks();
    locks.OnBet(5'000, 0, true);
    // The first bet's tip is marked as opened, so the call below tests the repeat alone and not a
    // tip still waiting.
    locks.Opened();
    const auto shown = locks.OnBet(5'000, 0, false);
    EXPECT_FALSE(shown.LocksSet);
    EXPECT_FALSE(shown.TipDelay);
}

TEST(TierBetLocksTest, WithoutMinimumBetsNothingLocksAndTheDefaultTextsStay) {
    TierBetLocks locks;
    const std::string mini = locks.Tips[0];
    // The bet is passed as a changed step, so it is the absence of minimum bets that keeps
    // LocksSet false. The call still marks IsJackpotEnableSetEver.
    const auto shown = locks.OnBet(100, -1, true);
    EXPECT_FALSE(shown.LocksSet);
    EXPECT_FALSE(shown.TipDelay);
    EXPECT_EQ(locks.Tips[0], mini);
    EXPECT_TRUE(locks.IsJackpotEnableSetEver);
}

TEST(TierBetLocksTest, EveryTiersMultipleIsRaisedToItsMinimumBetsMultiple) {
    TierPoolTicker pools;
    TierPoolTicker::Info info;
    info.BetOptions = {{1'000, 1.0}, {5'000, 2.0}, {10'000, 3.0}, {20'000, 4.0}};
    for (std::size_t tier = 0; tier < MinBets.size(); ++tier) info.FloorBets[tier] = MinBets[tier];
    pools.JackpotInfo = info;
    pools.OnBet(1, 5'000, 10);
    // A bet takes the multiple of the highest option it reaches. The floors 3,600, 7,600, 13,600
    // and 17,600 give 1, 2, 3 and 3, the bet of 5,000 gives 2, and each tier keeps the larger of
    // the two.
    EXPECT_EQ(pools.JackPotBetMultipleList, (std::vector<double>{2.0, 2.0, 3.0, 3.0}));
    pools.OnBet(3, 20'000, 10);
    // At 20,000 the bet's own multiple of 4 is above every floor, so the floors no longer matter.
    EXPECT_EQ(pools.JackPotBetMultipleList, (std::vector<double>{4.0, 4.0, 4.0, 4.0}));
}

}  // namespace
