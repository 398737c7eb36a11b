// The two-tier minimum-bet lock on both sides of each minimum: the major lock opens at exactly its minimum, the
// grand's at exactly its own, with the minimums apart (2,000 and 5,000) and equal (200 and 200).

#include <gtest/gtest.h>

#include <cstdint>

#include "ui/jackpot/JackpotBetLock.h"

namespace {

TEST(JackpotBetLockEdgesTest, EachLockOpensAtExactlyItsOwnMinimum) {
    struct Case {
        std::int64_t majorMin, grandMin, bet;
        bool major, grand;
    };
    const Case cases[] = {
        {2'000, 5'000, 1'999, true, true},  {2'000, 5'000, 2'000, false, true}, {2'000, 5'000, 4'999, false, true},
        {2'000, 5'000, 5'000, false, false}, {200, 200, 199, true, true},       {200, 200, 200, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("minimums " + std::to_string(c.majorMin) + " and " + std::to_string(c.grandMin) + ", bet " +
                     std::to_string(c.bet));
        JackpotBetLock lock;
        lock.SetMinBets(c.majorMin, c.grandMin);
        std::int32_t type = 1;
        const auto shown = lock.OnBet(c.bet, type);
        ASSERT_TRUE(shown.Applies);
        EXPECT_EQ(shown.MajorLocked, c.major);
        EXPECT_EQ(shown.GrandLocked, c.grand);
    }
}

}  // namespace
