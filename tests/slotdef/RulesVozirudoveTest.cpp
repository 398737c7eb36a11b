// Machine 69's shared rules: the result index a pick shows, the wheel's segments for a count and the angle each
// stops at, and the energy bar's fill.

#include <gtest/gtest.h>

#include <vector>

#include "slotdef/pick/Rules_Vozirudove.h"

namespace {

using Rules = slotdef::Rules_Vozirudove;

TEST(RulesVozirudoveTest, APickShowsItsMultipliersPlaceOrTheWildReels) {
    struct Case {
        std::int32_t multiplier;
        bool laysReels;
        std::int32_t index;
    };
    // The multipliers 2, 3, 5 and 10 give places 0 to 3, and 0 gives place 4, the wild reels. An
    // unlisted multiplier such as 7 falls back to place 0. Laying reels wins over the multiplier,
    // so 5 with reels shows 4 and not 2.
    for (const auto& c : std::vector<Case>{{2, false, 0}, {3, false, 1}, {5, false, 2}, {10, false, 3}, {0, false, 4},
                                           {7, false, 0}, {5, true, 4}, {0, true, 4}}) {
        EXPECT_EQ(Rules::PickIndexOf(c.multiplier, c.laysReels), c.index) << c.multiplier << " " << c.laysReels;
    }
}

TEST(RulesVozirudoveTest, ACountStopsOnTheSegmentsThatCarryItEachAtItsAngle) {
    EXPECT_EQ(Rules::SegmentsOf(10), (std::vector<std::int32_t>{5, 10, 15}));
    EXPECT_EQ(Rules::SegmentsOf(15), (std::vector<std::int32_t>{4, 12}));
    EXPECT_EQ(Rules::SegmentsOf(50), (std::vector<std::int32_t>{0}));
    EXPECT_TRUE(Rules::SegmentsOf(4).empty());
    struct Case {
        std::int32_t index;
        float angle;
    };
    // Segments are 22.5 degrees apart, and an angle past 180 is turned back by 360: segment 9 lies
    // at 202.5 and so stops at -157.5.
    for (const auto& c : std::vector<Case>{{0, 0.0f}, {8, 180.0f}, {9, -157.5f}, {15, -22.5f}}) {
        EXPECT_FLOAT_EQ(Rules::StopAngle(c.index), c.angle) << c.index;
    }
}

TEST(RulesVozirudoveTest, TheBarFillsByItsShareOfTheFullAmountAndStaysEmptyWithoutOne) {
    struct Case {
        std::int64_t amount, full;
        float ratio;
    };
    // The share is held between 0 and 1, and a full amount of 0 gives an empty bar, not a division
    // by zero.
    for (const auto& c : std::vector<Case>{{0, 140, 0.0f}, {35, 140, 0.25f}, {140, 140, 1.0f}, {200, 140, 1.0f},
                                           {5, 0, 0.0f}, {-3, 140, 0.0f}}) {
        EXPECT_FLOAT_EQ(Rules::FillRatio(c.amount, c.full), c.ratio) << c.amount << " of " << c.full;
    }
}

}  // namespace
