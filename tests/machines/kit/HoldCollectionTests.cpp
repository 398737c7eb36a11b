// The chip-by-chip collection: the visiting order, the running total with jackpot chips claiming their tier's
// result, the pop-up result, and the run on real time stepped with a fixed frame length.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "machines/kit/hold/HoldChipTable.h"
#include "machines/kit/hold/HoldCollection.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/machines/HoldTestSupport.h"
#include "tests/slots/SlotTestSupport.h"

namespace {

using holdtest::Chips;
using holdtest::Results;
using slottest::SlotFixture;
using Cell = HoldCollection::Cell;
using Cue = HoldCollection::Run::Cue;

// The running total as it stands after each visit, in visiting order, so the last entry is the
// whole sum.
std::vector<std::int64_t> Totals(const HoldCollection::Tally& tally) {
    std::vector<std::int64_t> totals;
    for (const auto& visit : tally.Visits) totals.push_back(visit.Total);
    return totals;
}

// A cell is written reel, row, chip id. Rows count from the bottom, so on reel 0 row 2 comes
// before row 0, and on reel 2 row 1 comes before row 0.
TEST(HoldCollectionTest, CellsAreVisitedReelByReelFromTheTopRowDown) {
    const auto ordered = HoldCollection::Order({{2, 0, 16}, {0, 0, 16}, {0, 2, 17}, {2, 1, 16}, {1, 1, 16}});
    std::vector<std::pair<int, int>> at;
    for (const auto& cell : ordered) at.emplace_back(cell.Reel, cell.Row);
    EXPECT_EQ(at, (std::vector<std::pair<int, int>>{{0, 2}, {0, 0}, {1, 1}, {2, 1}, {2, 0}}));
}

// A results pair is type and value. Chip 26 claims type 0 and chip 27 type 1, while type 3 becomes
// the pop-up without needing a chip. A claim uses the result up: with one mini result of 700 and
// two mini chips the totals are 700 and 700.
TEST_F(SlotFixture, TheTotalGrowsChipByChipAndJackpotChipsClaimTheirTiersResult) {
    const auto chips = Chips();
    struct Case {
        const char* sentence;
        std::vector<Cell> cells;
        std::vector<std::pair<int, std::int64_t>> results;
        std::vector<std::int64_t> totals;
        std::int64_t popup;  // 0: none
        std::size_t left;    // results not claimed
    };
    // In the last case chip 20 still gets a visit, which adds 0, and chip 16 then brings 5 x
    // 1,000. No chip there claims type 2 or type 1, so both results remain.
    const Case cases[] = {
        {"5 and 10 times 1,000, then a minor of 250,000",
         {{0, 1, 16}, {2, 0, 17}, {4, 2, 27}},
         {{1, 250000}},
         {5000, 15000, 265000},
         0,
         0},
        {"a grand result opens the pop-up and adds nothing",
         {{0, 1, 16}, {2, 0, 17}, {4, 2, 27}},
         {{1, 250000}, {3, 1000000}},
         {5000, 15000, 265000},
         1000000,
         0},
        {"two mini chips with one mini result: the second adds nothing",
         {{0, 0, 26}, {1, 0, 26}},
         {{0, 700}},
         {700, 700},
         0,
         0},
        {"a chip without a record and results of other types stay",
         {{0, 0, 20}, {1, 0, 16}},
         {{2, 9}, {1, 8}},
         {0, 5000},
         0,
         2},
    };
    for (const auto& c : cases) {
        // Plan removes what it claims from this list, so each case needs its own copy, and the
        // size checked below is what nobody took.
        auto results = Results(c.results);
        const auto tally = HoldCollection::Plan(chips, c.cells, 1000, results);
        EXPECT_EQ(Totals(tally), c.totals) << c.sentence;
        EXPECT_EQ(tally.Popup ? tally.Popup->value : 0, c.popup) << c.sentence;
        EXPECT_EQ(results.size(), c.left) << c.sentence;
    }
}

constexpr double kFrame = 1.0 / 45.0;

// Steps the run frame by frame and notes when each cue came.
struct Timeline {
    // Each cue is stamped with the clock at the end of its frame, so it can read up to one frame
    // later than its exact moment. That is why the time checks allow a difference of kFrame.
    std::vector<std::pair<Cue, double>> cues;
    double now = 0.0;
    void Frames(HoldCollection::Run& run, int count) {
        // The clock stops with the run, so a generous frame count does not push now past the end.
        for (int i = 0; i < count && !run.Finished(); ++i) {
            now += kFrame;
            for (const auto& event : run.Advance(kFrame)) cues.emplace_back(event.What, now);
        }
    }
    // Gives the first time the cue came, or -1 if it has not come, a value no real stamp can have.
    double When(Cue cue) const {
        for (const auto& [what, at] : cues)
            if (what == cue) return at;
        return -1.0;
    }
    int Count(Cue cue) const {
        int count = 0;
        for (const auto& entry : cues) count += entry.first == cue;
        return count;
    }
};

// Results that name their cells: index = reel + 5 x row from the top on 5 reels of 3 rows.
HoldCollection::Results AtCells(std::vector<std::tuple<int, int, std::int64_t>> typed) {
    HoldCollection::Results results;
    for (const auto& [type, index, value] : typed) {
        auto result = std::make_shared<ProtoMessage::JackpotResult>();
        result->type = type;
        result->index = index;
        result->value = value;
        results.push_back(result);
    }
    return results;
}

TEST(HoldCollectionTest, AResultIsTakenByTheCellItsIndexNamesOrByItsTierWhereNoCellIsAsked) {
    // Five reels and three rows. The row has to be turned over, since an index counts rows from
    // the top and a cell from the bottom: index 2 is reel 2 in the top row, which is row 2.
    const HoldCollection::KeyedCells window{5, 3};
    auto results = AtCells({{3, 7, 700}, {3, 2, 200}});
    // Index 7: reel 2, the middle row (row 1 from the bottom).
    const auto first = HoldCollection::PopAt(results, 3, 2, 1, window);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->index, 7);
    EXPECT_EQ(HoldCollection::PopAt(results, 3, 2, 1, window), nullptr) << "its cell's result is taken";
    EXPECT_EQ(HoldCollection::PopAt(results, 0, 2, 2, window), nullptr) << "another tier on the cell is not its";
    // Passing -1 for reel and row drops the cell condition, so the remaining result of that tier
    // is taken although its cell was never named.
    const auto any = HoldCollection::PopAt(results, 3, -1, -1, window);
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->index, 2);
    EXPECT_EQ(HoldCollection::PopAt(results, 3, -1, -1, window), nullptr);
    // The top-left and bottom-right cells.
    auto corners = AtCells({{0, 14, 1}, {2, 0, 2}});
    // Index 0 is reel 0, top row, so row 2. Index 14 = 4 + 5 x 2 is reel 4, bottom row, so row 0.
    EXPECT_EQ(HoldCollection::PopAt(corners, 2, 0, 2, window)->value, 2);
    EXPECT_EQ(HoldCollection::PopAt(corners, 0, 4, 0, window)->value, 1);
}

TEST_F(SlotFixture, KeyedJackpotChipsClaimTheResultOfTheirOwnCellAndAddNothingWithoutOne) {
    const auto chips = Chips();
    // Two minor chips: reel 0 top row (index 0) and reel 4 bottom row (index 14); the reply pays the second only
    // and lists it first, and a mini of another cell.
    auto results = AtCells({{1, 14, 300000}, {0, 3, 50000}});
    // The chip on reel 0 finds no result for index 0 and adds nothing, even though a minor result
    // stands first in the list. The chip on reel 4 then takes index 14, giving totals of 0 and
    // 300,000.
    const auto tally =
        HoldCollection::Plan(chips, {{0, 2, 27}, {4, 0, 27}}, 1000, results, HoldCollection::KeyedCells{5, 3});
    EXPECT_EQ(Totals(tally), (std::vector<std::int64_t>{0, 300000}));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results.front()->index, 3) << "a result of a cell without its chip is left";
    // Unkeyed, the first chip takes the first minor.
    auto plain = AtCells({{1, 14, 300000}});
    // The second chip finds the only minor already used, so the total stays at 300,000 instead of
    // doubling.
    EXPECT_EQ(Totals(HoldCollection::Plan(chips, {{0, 2, 27}, {4, 0, 27}}, 1000, plain)),
              (std::vector<std::int64_t>{300000, 300000}));
}

// Chip 20 has no record: it is visited but not flashed, and the expected time holds three slots of
// 0.91 s, not four.
TEST_F(SlotFixture, TheCollectionEndsAboutOneChipEvery091SecondsAfterTheChips) {
    const auto chips = Chips();
    auto results = Results({{1, 250000}});
    const auto tally = HoldCollection::Plan(chips, {{0, 1, 16}, {2, 0, 17}, {4, 2, 27}, {3, 0, 20}}, 1000, results);
    HoldCollection::Run run(tally, true);
    Timeline t;
    // 1,000 frames are about 22 s, far beyond the expected end, so a run that is still unfinished
    // afterwards is stuck rather than slow.
    t.Frames(run, 1000);
    EXPECT_TRUE(run.Finished());
    EXPECT_EQ(t.Count(Cue::Visit), 4);
    EXPECT_EQ(t.Count(Cue::FlashOn), 3) << "the chip without a record is not flashed";
    EXPECT_EQ(t.Count(Cue::PopupOpen), 0);
    // 3 x (0.01 + 0.4 + 0.5) + 0.6 = 3.33 s, to the frame.
    EXPECT_NEAR(t.When(Cue::End), 3.33, kFrame);
}

// The run does not time the pop-up out. It holds after PopupOpen until PopupClosed is called, and
// only then do the closing 0.6 s begin.
TEST_F(SlotFixture, AfterAPopupTheCollectionWaitsForItToCloseThenEnds) {
    const auto chips = Chips();
    // The type 3 result alone brings the pop-up; the single chip 16 does not claim it.
    auto results = Results({{3, 1000000}});
    const auto tally = HoldCollection::Plan(chips, {{0, 0, 16}}, 1000, results);
    HoldCollection::Run run(tally, false);
    Timeline t;
    t.Frames(run, 450);  // 10 s with the pop-up open
    EXPECT_FALSE(run.Finished());
    EXPECT_NEAR(t.When(Cue::PopupOpen), 0.901, kFrame);
    EXPECT_EQ(t.When(Cue::End), -1.0);
    run.PopupClosed();
    // The clock is noted at the moment of closing because the last wait is measured from here, not
    // from the opening.
    const double closed = t.now;
    t.Frames(run, 100);
    EXPECT_TRUE(run.Finished());
    EXPECT_NEAR(t.When(Cue::End) - closed, 0.6, kFrame);
}

}  // namespace
