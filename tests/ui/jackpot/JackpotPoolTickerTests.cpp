// The pool ticker: the count step and its rounding, the count-up in whole increments, answers that jump or drop,
// short answers, rescaling at rest and while counting, a multiplier of 0 that cannot be divided by, and the
// refresh clock.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/jackpot/JackpotPoolTicker.h"

namespace {

constexpr float kFixed = 0.02f;
constexpr double kRate = 45.0;

// Jump shows the values at once, so the tiers come back at rest, and the size of the list fixes
// the number of tiers.
JackpotPoolTicker Started(std::vector<double> shown) {
    JackpotPoolTicker pools;
    pools.Jump(shown, shown.size());
    return pools;
}

struct StepCase {
    const char* sentence;
    double gap;
    double period;
    double expected;
};

TEST(JackpotPoolTickerTest, TheCountStepRoundsHalvesToEvenAndIsAtLeastOne) {
    // The step is gap / (period x frame rate), rounded. The gaps written as products make the
    // quotient land exactly on a half: 2.5 x 30 x 45 = 3,375, and 3,375 / 1,350 is 2.5 again.
    const StepCase cases[] = {
        {"9,000 over 30 s at 45 frames is 6.67, which rounds to 7", 9000, 30, 7},
        {"a quotient of exactly 2.5 goes to the even 2", 2.5 * 30 * 45, 30, 2},
        {"a quotient of exactly 3.5 goes to the even 4", 3.5 * 30 * 45, 30, 4},
        {"12.5 gives 12 and 13.5 gives 14", 12.5 * 10 * 45, 10, 12},
        {"13.5 gives 14", 13.5 * 10 * 45, 10, 14},
        {"100 over 10 s is 0.22, raised to 1", 100, 10, 1},
        {"9,000 over 10 s is 20", 9000, 10, 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JackpotPoolTicker::CountStep(c.gap, c.period, kRate), c.expected) << c.sentence;
}

TEST(JackpotPoolTickerTest, FromOneThousandToTenThousandClimbsBySevenEachFixedStep) {
    JackpotPoolTicker pools = Started({1000});
    EXPECT_TRUE(pools.Retarget(std::vector<double>{10000}, 30, kRate).empty());
    EXPECT_EQ(pools.Step(0), 7);
    EXPECT_EQ(pools.Shown(0), 1000);
    // 0.02 s x 45 = 0.9 frame-rate units: ceil(0.9 x 7) = 7 a step.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(pools.Advance(kFixed, kRate), std::vector<std::size_t>{0});
        EXPECT_EQ(pools.Shown(0), 1000 + 7 * i);
    }
    int steps = 3;
    // A step of 0 marks a tier that has arrived, so it serves as the end condition.
    while (pools.Step(0) > 0) {
        pools.Advance(kFixed, kRate);
        ++steps;
    }
    // After 1,285 steps the pool shows 1,000 + 8,995 = 9,995; the last step is cut from 7 to the 5
    // that remain, so the target is met and not passed.
    EXPECT_EQ(pools.Shown(0), 10000);
    // 9,000 / 7 rounded up: a little under the 30 s period (1,500 fixed steps).
    EXPECT_EQ(steps, 1286);
    EXPECT_TRUE(pools.Advance(kFixed, kRate).empty());
}

TEST(JackpotPoolTickerTest, AtTenSecondsATierClimbsByEighteenAndReachesItsTargetInFiveHundredSteps) {
    JackpotPoolTicker pools = Started({0, 0});
    pools.Retarget(std::vector<double>{9000, 100}, 10, kRate);
    // 9,000 / (10 x 45) = 20, and a fixed step then moves ceil(0.9 x 20) = 18, so 9,000 / 18 = 500
    // steps. The second tier's 0.22 is raised to 1 and ceil(0.9) is 1, so it arrives after 100
    // steps and must hold still for the other 400.
    EXPECT_EQ(pools.Step(0), 20);
    EXPECT_EQ(pools.Step(1), 1);
    pools.Advance(kFixed, kRate);
    EXPECT_EQ(pools.Shown(0), 18);
    EXPECT_EQ(pools.Shown(1), 1);
    for (int i = 1; i < 500; ++i) pools.Advance(kFixed, kRate);
    EXPECT_EQ(pools.Shown(0), 9000);
    EXPECT_EQ(pools.Step(0), 0);
    EXPECT_EQ(pools.Shown(1), 100);
}

TEST(JackpotPoolTickerTest, ALowerOrEqualAnswerIsShownAtOnceWhileOthersCount) {
    JackpotPoolTicker pools = Started({500, 500, 500});
    const auto changed = pools.Retarget(std::vector<double>{400, 900, 500}, 30, kRate);
    // The returned list names the tiers whose text must be written now. Tier 2 is in it although
    // its value did not change; tier 1 is left out because it has only begun to count.
    EXPECT_EQ(changed, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(pools.Shown(0), 400);
    EXPECT_EQ(pools.Shown(1), 500);
    EXPECT_EQ(pools.Step(1), 1);
    EXPECT_EQ(pools.Shown(2), 500);
}

TEST(JackpotPoolTickerTest, ShortAnswersUpdateOnlyTheTiersReceivedAndExtraValuesAreDropped) {
    JackpotPoolTicker pools;
    // The second argument sets the number of tiers on the first answer, and tiers without a value
    // start at 0.
    pools.Jump(std::vector<double>{100, 200}, 4);
    EXPECT_EQ(pools.Count(), 4u);
    EXPECT_EQ(pools.Shown(1), 200);
    EXPECT_EQ(pools.Shown(3), 0);
    // Once the tiers exist their number stays: the 9 asked for is ignored and the fifth value is
    // dropped.
    pools.Jump(std::vector<double>{7, 8, 9, 10, 11}, 9);
    EXPECT_EQ(pools.Count(), 4u);
    EXPECT_EQ(pools.Shown(3), 10);
    // Tier 0 falls from 7 to 1 and so shows at once, while tier 1, absent from the answer, keeps
    // its 8.
    pools.Retarget(std::vector<double>{1}, 30, kRate);
    EXPECT_EQ(pools.Shown(0), 1);
    EXPECT_EQ(pools.Shown(1), 8);
}

TEST(JackpotPoolTickerTest, RescalingShowsRestingTiersAtOnceAndKeepsCountingTiersCounting) {
    JackpotPoolTicker pools = Started({1000, 1000});
    pools.Retarget(std::vector<double>{1000, 10000}, 30, kRate);
    // The factor is new over old, here 2. For the counting tier it applies to the shown value, the
    // target and the step alike (1,000, 10,000 and 7 become 2,000, 20,000 and 14), so the time
    // left to count stays about the same.
    const auto rescaled = pools.Rescale(1.0, 2.0);
    EXPECT_FALSE(rescaled.NeedsAnswer);
    EXPECT_EQ(rescaled.Rewritten, std::vector<std::size_t>{0});
    EXPECT_EQ(pools.Shown(0), 2000);
    EXPECT_EQ(pools.Target(0), 2000);
    EXPECT_EQ(pools.Shown(1), 2000);
    EXPECT_EQ(pools.Target(1), 20000);
    EXPECT_EQ(pools.Step(1), 14);
}

TEST(JackpotPoolTickerTest, PerTierMultipliersRescaleEachTierOnItsOwn) {
    JackpotPoolTicker pools = Started({100, 100, 100, 100});
    // The factors are 2/1, 2/1, 4/4 and 8/4, so tier 2 keeps its 100 while tier 3 doubles.
    pools.Rescale(std::vector<double>{1, 1, 4, 4}, std::vector<double>{2, 2, 4, 8});
    EXPECT_EQ(pools.Shown(0), 200);
    EXPECT_EQ(pools.Shown(2), 100);
    EXPECT_EQ(pools.Shown(3), 200);
}

TEST(JackpotPoolTickerTest, AnOldMultiplierOfZeroIsNotDividedBy) {
    JackpotPoolTicker pools = Started({0, 0});
    pools.Retarget(std::vector<double>{0, 0}, 30, kRate);
    // Dividing 1.5 by 0 would give infinity, and infinity times a shown 0 is not a number, which
    // would then stay in the pool. The ticker reports NeedsAnswer instead, and the finite checks
    // below cover all three stored values.
    const auto rescaled = pools.Rescale(0.0, 1.5);
    EXPECT_TRUE(rescaled.NeedsAnswer);
    EXPECT_TRUE(rescaled.Rewritten.empty());
    for (std::size_t tier = 0; tier < 2; ++tier) {
        EXPECT_TRUE(std::isfinite(pools.Shown(tier)));
        EXPECT_TRUE(std::isfinite(pools.Target(tier)));
        EXPECT_TRUE(std::isfinite(pools.Step(tier)));
    }
}

TEST(JackpotPoolTickerTest, APeriodThatIsNotAboveZeroShowsARaisedAnswerAtOnce) {
    JackpotPoolTicker pools = Started({100});
    // A raised answer would normally count up, but no step can be worked out from a period of 0,
    // so the tier is reported as rewritten and left at rest.
    EXPECT_EQ(pools.Retarget(std::vector<double>{5000}, 0, kRate), std::vector<std::size_t>{0});
    EXPECT_EQ(pools.Shown(0), 5000);
    EXPECT_EQ(pools.Step(0), 0);
}

TEST(JackpotPoolTickerTest, TheRefreshClockWaitsForTheListsAndThenFiresOncePerPeriod) {
    JackpotPoolTicker pools;
    // 1,600 steps are 32 s, more than the 30 s period: time gathers here, but nothing is due while
    // no answer has come.
    for (int i = 0; i < 1600; ++i) EXPECT_FALSE(pools.RefreshDue(kFixed, 30));
    pools.Jump(std::vector<double>{1}, 1);
    // A period has already passed: the first step after the first answer is due.
    EXPECT_TRUE(pools.RefreshDue(kFixed, 30));
    int steps = 0;
    while (!pools.RefreshDue(kFixed, 30)) ++steps;
    // The call that ends the loop is a step too, hence the added 1. The tolerance of one step
    // allows for rounding in the summed time.
    EXPECT_NEAR(steps + 1, 1500, 1);
    pools.Clear();
    EXPECT_FALSE(pools.HasLists());
    EXPECT_EQ(pools.Count(), 0u);
}

}  // namespace
