// DuzuRoza's shared rules: the ladder's reached level and step fill (a need of 0 shows full), the grids and spins of
// a level with and without the room's constants, the super-spin layouts and sticky wilds at the lowest and highest
// levels, the reply's cell numbering, and a pool list shorter than four tiers.

#include <gtest/gtest.h>

#include <vector>

#include "slotdef/cell_respin/Rules_DuzuRoza.h"

namespace {

using R = slotdef::Rules_DuzuRoza;

// The three lists are the needs, the super spins and the grids, each with nine entries; level n
// sits at place n - 1, so level 9 has need 90, 10 spins and 4 grids.
R::Constants Listed() {
    return {{10, 20, 30, 40, 50, 60, 70, 80, 90}, {5, 5, 6, 6, 7, 7, 8, 8, 10}, {1, 1, 2, 2, 2, 2, 3, 3, 4}};
}

TEST(RulesDuzuRoza, TheLadderReachesALevelOnceItsNeedIsCollected) {
    struct Case {
        const char* sentence;
        R::Constants constants;
        std::int32_t filling, elements;
        std::optional<std::int32_t> reached;
    };
    // The filling value is the zero-based place of the level being filled: 0 is held against need
    // 10 and gives level 1, 8 against need 90 and gives level 9. At 9 no level is left. The
    // eight-level list gives nothing although 100 is past its first need, because an incomplete
    // ladder is not used at all.
    const std::vector<Case> cases = {
        {"short of the first level's need", Listed(), 0, 9, std::nullopt},
        {"the first level's need met", Listed(), 0, 10, 1},
        {"the last level past its need", Listed(), 8, 95, 9},
        {"a full ladder offers nothing more", Listed(), 9, 1000, std::nullopt},
        {"constants of eight levels offer nothing", {{10, 20, 30, 40, 50, 60, 70, 80}, {}, {}}, 0, 100, std::nullopt},
        {"no constants offer nothing", {}, 0, 100, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(R::LevelReached(c.constants, c.filling, c.elements), c.reached) << c.sentence;
}

TEST(RulesDuzuRoza, AStepWhoseNeedIsZeroShowsFull) {
    // The first argument is the need, the second what is collected. A need of zero or less counts
    // as full, so there is no division by it; otherwise the share is capped at 1, as with 55 of
    // 40.
    EXPECT_DOUBLE_EQ(R::StepFill(0, 0), 1.0);
    EXPECT_DOUBLE_EQ(R::StepFill(-3, 2), 1.0);
    EXPECT_DOUBLE_EQ(R::StepFill(40, 0), 0.0);
    EXPECT_DOUBLE_EQ(R::StepFill(40, 10), 0.25);
    EXPECT_DOUBLE_EQ(R::StepFill(40, 55), 1.0);
}

TEST(RulesDuzuRoza, ALevelsGridsAndSpinsComeFromTheRoomOrFallBackToTheMachinesOwn) {
    R::Constants room = Listed();
    // Level 8, at place 7, asks for nine grids here, which is more than the four a layout can
    // show.
    room.Games = {1, 2, 2, 2, 2, 2, 3, 9, 4};
    EXPECT_EQ(R::GridsOfLevel(&room, 2), 2);
    EXPECT_EQ(R::GridsOfLevel(&room, 8), 4) << "a listed count is held to four grids";
    EXPECT_EQ(R::GridsOfLevel(nullptr, 3), 2);
    EXPECT_EQ(R::GridsOfLevel(nullptr, 9), 4);
    // The single entry would give level 1 three grids, yet the answer is 1: a list that is too
    // short is passed over even for a level it does contain.
    R::Constants partial{{1}, {2}, {3}};
    EXPECT_EQ(R::GridsOfLevel(&partial, 1), 1) << "incomplete constants: the machine's own";
    // Levels outside 1 to 9 have their own answers: one grid for level 0 and no super spins for
    // level 10.
    EXPECT_EQ(R::GridsOfLevel(&room, 0), 1);
    EXPECT_EQ(R::SuperSpinsOfLevel(&room, 9), 10);
    EXPECT_EQ(R::SuperSpinsOfLevel(nullptr, 1), R::SuperSpins[0]);
    EXPECT_EQ(R::SuperSpinsOfLevel(nullptr, 10), 0);
}

TEST(RulesDuzuRoza, LayoutsAndStickyWildsOfTheLowestAndHighestLevels) {
    // Two grids sit at equal distances left and right of the centre. A count of 0, tried last,
    // still yields one place.
    const auto two = R::LayoutOf(R::GridsOfLevel(nullptr, 3));
    ASSERT_EQ(two.Places.size(), 2u);
    EXPECT_FLOAT_EQ(two.Places[0].X, -305.0f);
    EXPECT_FLOAT_EQ(two.Places[1].X, 305.0f);
    EXPECT_FLOAT_EQ(two.Scale, 0.6f);
    const auto four = R::LayoutOf(4);
    ASSERT_EQ(four.Places.size(), 4u);
    EXPECT_FLOAT_EQ(four.Places[3].X, 290.0f);
    EXPECT_FLOAT_EQ(four.Places[3].Y, -120.0f);
    EXPECT_FLOAT_EQ(four.Scale, 0.55f);
    EXPECT_EQ(R::LayoutOf(0).Places.size(), 1u);

    using Cell = R::Cell;
    // A cell is a reel and a row, with row 0 at the bottom, as the reply numbering in the next
    // test shows. Level 10 is past the ladder and has no sticky wilds.
    EXPECT_EQ(R::WildCells(R::StickyWildsOf(1)), (std::vector<Cell>{{1, 1}, {3, 1}}));
    EXPECT_EQ(R::WildCells(R::StickyWildsOf(3)), (std::vector<Cell>{{1, 0}, {1, 2}, {3, 0}, {3, 2}}));
    EXPECT_EQ(R::WildCells(R::StickyWildsOf(9)), (std::vector<Cell>{{0, 1}, {2, 0}, {2, 1}, {2, 2}, {4, 1}}))
        << "level 9: single wilds in the middle row of reels 0 and 4, reel 2 wholly wild";
    EXPECT_TRUE(R::WildCells(R::StickyWildsOf(10)).empty());
}

TEST(RulesDuzuRoza, AReplyIndexCountsFromTheTopLeftAndChipsNameTheirTiers) {
    // An index runs along the five reels of a row before going down one: 14 is reel 4 in the third
    // row from the top, which is row 0.
    EXPECT_EQ(R::CellOfIndex(0), (R::Cell{0, 2}));
    EXPECT_EQ(R::CellOfIndex(1), (R::Cell{1, 2}));
    EXPECT_EQ(R::CellOfIndex(14), (R::Cell{4, 0}));
    EXPECT_EQ(R::CellOfIndex(15), std::nullopt);
    EXPECT_EQ(R::CellOfIndex(-1), std::nullopt);
    for (std::int32_t i = 0; i < R::Cells; ++i) EXPECT_EQ(R::IndexOfCell(*R::CellOfIndex(i)), i);
    // Types count down from the grand and tiers count up to it, so the two add up to 3: chip 25 is
    // type 2 and tier 1.
    EXPECT_EQ(R::TypeOfChip(23), 0) << "the grand's chip";
    EXPECT_EQ(R::TierOfChip(23), 3);
    EXPECT_EQ(R::TypeOfChip(25), 2);
    EXPECT_EQ(R::TierOfChip(25), 1) << "the minor's chip";
    EXPECT_EQ(R::TierOfChip(22), -1);
    EXPECT_TRUE(R::IsChip(15));
    EXPECT_FALSE(R::IsChip(13)) << "the strip's chip has no kind yet";
}

TEST(RulesDuzuRoza, APoolListShorterThanFourReadsZeroForTheMissingTiers) {
    // The result always has four values; a fifth pool in the list is dropped.
    EXPECT_EQ(R::PoolValues(std::vector<std::int64_t>{}), (std::array<std::int64_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(R::PoolValues(std::vector<std::int64_t>{500}), (std::array<std::int64_t, 4>{500, 0, 0, 0}));
    EXPECT_EQ(R::PoolValues(std::vector<std::int64_t>{1, 2, 3, 4, 5}), (std::array<std::int64_t, 4>{1, 2, 3, 4}));
}

}  // namespace
