// The tall-wild runs of the machine kit, on a wild (11) five rows tall on reels 1 to 3: the completion of every
// window pattern a stopped reel can show (the runs' cells rebound to the wild above or below the window, the
// picture's cell, the stray wilds left), the start of a feed inside a run, the runs drawn at the top and, at build,
// the bottom of a cell list, and the shift that covers the window.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "machines/kit/reels/TallWildRuns.h"

namespace {

constexpr std::int32_t W = 11;
constexpr std::int32_t Rows = 5;
const TallWildRuns Runs(W, 5, {1, 2, 3});

TEST(TallWildRunsTest, EveryWindowPatternCompletesItsRunAboveOrBelowTheWindow) {
    // A list of 16 cells of plain symbols whose window (rows 0 to 4, bottom first) starts at cell 6; the cell above
    // the window is cell 11. `window` and `above` give the wilds the reel stopped on.
    constexpr std::int32_t start = 6;
    constexpr std::int32_t above = start + Rows;
    struct Case {
        const char* pattern;
        std::vector<int> wildRows;
        std::vector<std::int32_t> extraWilds;  // list cells outside the window that show the wild
        std::vector<std::int32_t> toWild;
        std::vector<std::int32_t> pictures;
        std::vector<std::int32_t> strays;
    };
    const std::vector<Case> cases = {
        {"all five rows", {0, 1, 2, 3, 4}, {}, {}, {start + 2}, {}},
        {"rows 0 and 1: the middle one row below the window", {0, 1}, {}, {3, 4, 5}, {start - 1}, {}},
        {"row 0: the middle two rows below", {0}, {}, {2, 3, 4, 5}, {start - 2}, {}},
        {"rows 0 to 3", {0, 1, 2, 3}, {}, {5}, {start + 1}, {}},
        {"rows 3 and 4: the middle is the cell above", {3, 4}, {}, {above, above + 1, above + 2}, {above}, {}},
        {"row 4: the middle two rows above", {4}, {}, {above, above + 1, above + 2, above + 3}, {above + 1}, {}},
        {"rows 1 to 4", {1, 2, 3, 4}, {}, {above}, {start + 3}, {}},
        {"no wild in the window, wilds above and just below it", {}, {above + 1, above + 2, start - 1, start - 2}, {}, {},
         {above + 1, above + 2, start - 1, start - 2}},
        {"a run below the window, the wilds over it left alone by the downward clean-up", {0, 1}, {0}, {3, 4, 5}, {start - 1},
         {}},
    };
    for (const auto& c : cases) {
        std::vector<std::int32_t> cells(16, 4);
        for (const int row : c.wildRows) cells[static_cast<std::size_t>(start + row)] = W;
        for (const auto i : c.extraWilds) cells[static_cast<std::size_t>(i)] = W;
        const auto done = Runs.Complete(cells, 1, start, Rows);
        EXPECT_EQ(done.ToWild, c.toWild) << c.pattern;
        std::vector<std::int32_t> pictures;
        for (const auto& run : done.Runs) {
            pictures.push_back(run.Picture);
            EXPECT_EQ(run.Picture, run.First + 2) << c.pattern;
            EXPECT_EQ(run.OffsetRows, 0) << c.pattern;
        }
        EXPECT_EQ(pictures, c.pictures) << c.pattern;
        EXPECT_EQ(done.Strays, c.strays) << c.pattern;
    }
}

TEST(TallWildRunsTest, StrayWildsBelowTheWindowAreClearedDownToTheFeedsFirstCellOnly) {
    // Wilds entering from above were passed over (start moved past them); none lies in the window, so they are
    // strays from just below the window down to `first`, and the one below `first` stays.
    std::vector<std::int32_t> cells(16, 4);
    for (const std::int32_t i : {3, 4, 5}) cells[static_cast<std::size_t>(i)] = W;
    const auto done = Runs.Complete(cells, 4, 6, Rows);
    EXPECT_TRUE(done.Runs.empty());
    EXPECT_EQ(done.Strays, (std::vector<std::int32_t>{5, 4}));
}

TEST(TallWildRunsTest, AFeedStartingInsideARunStepsBackToTheSymbolBeforeIt) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> strip;
        std::int32_t from;
        std::int32_t position;
        std::int32_t steps;
    };
    const std::vector<Case> cases = {
        {"on the fourth wild of a run", {1, 2, W, W, W, W, W, 3}, 5, 1, 4},
        {"on a plain symbol", {1, 2, W, W, W, W, W, 3}, 7, 7, 0},
        {"on a run that begins at the strip's first position", {W, W, W, W, W, 1, 2, 3}, 2, 7, 3},
        {"on a strip of wilds only, once round", {W, W, W}, 1, 1, 3},
    };
    for (const auto& c : cases) {
        const auto start = Runs.StepBack(c.from, static_cast<std::int32_t>(c.strip.size()),
                                         [&](std::int32_t at) { return c.strip[static_cast<std::size_t>(at)]; });
        EXPECT_EQ(start.Position, c.position) << c.what;
        EXPECT_EQ(start.Steps, c.steps) << c.what;
    }
}

TEST(TallWildRunsTest, RunsAreDrawnOnTheirMiddleCellAtTheTopAndTheirTopPartAtTheBottomOfTheBuild) {
    const auto top = Runs.RunAtTop({4, 4, W, W, W, W, W});
    ASSERT_TRUE(top);
    EXPECT_EQ(top->First, 2);
    EXPECT_EQ(top->Picture, 4);
    EXPECT_FALSE(Runs.RunAtTop({W, W, W, W, 4}));
    // A wild that hangs down from its top cell shows on the run's last cell.
    const TallWildRuns hanging(W, 3, {0, 1, 2, 3, 4}, TallWildRuns::Picture::Top);
    const auto hung = hanging.RunAtTop({4, W, W, W});
    ASSERT_TRUE(hung);
    EXPECT_EQ(hung->First, 1);
    EXPECT_EQ(hung->Picture, 3);

    // The build's table: the bottom wilds, the cell with the picture and its container offset in rows.
    struct Case {
        std::vector<std::int32_t> cells;
        std::int32_t picture;
        std::int32_t offset;
    };
    const std::vector<Case> cases = {
        {{W, 4, 4}, 0, -2},
        {{W, W, 4}, 0, -1},
        {{W, W, W, 4}, 0, 0},
        {{W, W, W, W, 4}, 1, 0},
    };
    for (const auto& c : cases) {
        const auto run = Runs.RunAtBottom(c.cells);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->Picture, c.picture);
        EXPECT_EQ(run->OffsetRows, c.offset);
        // The run ends on the last of the bottom wilds.
        const auto wilds = static_cast<std::int32_t>(std::count(c.cells.begin(), c.cells.end(), W));
        EXPECT_EQ(run->First + Runs.Length(), wilds);
    }
    EXPECT_FALSE(Runs.RunAtBottom({4, W, W}));
    EXPECT_FALSE(Runs.RunAtBottom({W, W, W, W, W}));
}

TEST(TallWildRunsTest, TheShiftCentresThePictureOnTheReelByAtMostFourRows) {
    const std::vector<std::pair<std::int32_t, std::int32_t>> shifts = {
        {-3, 4}, {-2, 4}, {-1, 3}, {0, 2}, {1, 1}, {2, 0}, {3, -1}, {4, -2}, {5, -3}, {6, -4}, {7, -4}};
    for (const auto& [row, shift] : shifts) EXPECT_EQ(Runs.CoverShift(row, Rows), shift) << "middle on row " << row;
    EXPECT_EQ(Runs.SpriteName(2), "11-2");
    EXPECT_TRUE(Runs.IsTallReel(3));
    EXPECT_FALSE(Runs.IsTallReel(0));
    EXPECT_FALSE(Runs.IsTallReel(4));
}

}  // namespace
