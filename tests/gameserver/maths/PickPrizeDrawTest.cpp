// The pick game's prize draw of the pick machines (88zuzevadu's settings: weights grand 1, major 4, minor 20, mini
// 75, minimum bets grand 5,000, major 2,000, minor 500, mini 100): the first and the last number of each tier's
// box land in it, over the tiers the bet opens only, at each tier's lowest and highest opening bet.

#include <gtest/gtest.h>

#include "tests/gameserver/DrawnNumber.h"
#include "tools/gameserver/maths/pick/MachineRules_88zuzevadu.h"
#include "tools/gameserver/maths/features/PickGame.h"

namespace {

TEST(PickPrizeDrawTest, EachTiersBoxFromItsFirstToItsLastNumberOverTheTiersTheBetOpens) {
    const slotmaths::PickGame pick(slotmaths::MachineRules_88zuzevadu::Settings());
    struct Case {
        std::int64_t bet;
        std::uint32_t total, drawn;
        std::int32_t prize;  // 0 the grand
    };
    const Case cases[] = {
        // Every tier open: 100 numbers.
        {5'000, 100, 0, 0},
        {5'000, 100, 1, 1},
        {5'000, 100, 4, 1},
        {5'000, 100, 5, 2},
        {5'000, 100, 24, 2},
        {5'000, 100, 25, 3},
        {5'000, 100, 99, 3},
        // Below the grand's minimum: 99 numbers, the major's first.
        {4'999, 99, 0, 1},
        {2'000, 99, 3, 1},
        {2'000, 99, 4, 2},
        {2'000, 99, 23, 2},
        {2'000, 99, 24, 3},
        {2'000, 99, 98, 3},
        // Minor and mini: 95 numbers.
        {1'999, 95, 0, 2},
        {500, 95, 19, 2},
        {500, 95, 20, 3},
        {500, 95, 94, 3},
        // The mini alone: 75 numbers.
        {499, 75, 0, 3},
        {100, 75, 74, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("bet " + std::to_string(c.bet) + ", drawn " + std::to_string(c.drawn));
        auto random = gameservertest::DrawingFirst(c.total, c.drawn);
        const auto types = pick.DrawTypes(random, c.bet);
        ASSERT_FALSE(types.empty());
        EXPECT_EQ(types.back(), c.prize);
    }
    auto random = gameservertest::DrawingFirst(75, 0);
    EXPECT_TRUE(pick.DrawTypes(random, 99).empty()) << "below every minimum no pick";
}

}  // namespace
