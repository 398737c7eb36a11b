// The re-spin grid whose cells spin alone: the rows' stop indexes step over held cells, held cells stay put while
// the others land, chips landing in re-spins are held at once, the series takes over a board's chips, the chips are
// collected on real time with the pop-up waits, and the counter and amount panels.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "machines/kit/hold/CellRespinGrid.h"
#include "platform/engine/ui/Text.h"
#include "tests/slots/MultiGridTestSupport.h"

namespace {

using Cell = CellRespinGrid::Cell;
using Cue = CellRespinGrid::Collection::Cue;

// ---------------------------------------------------------------- the rows' stop indexes

TEST(CellRespinStopIndexes, RowsStepOverHeldCellsAndNeverWaitForOne) {
    // One row of the table. Each of the three rows keeps the index of the last reel whose cell has
    // come to rest, -1 before the first, so {3, 3, 1} means the third row still waits at reel 2.
    struct Case {
        const char* sentence;
        std::int32_t reel;
        // In this table the flag comes out true exactly where the three indexes end level. Going
        // in, it decides what a wholly held reel does: with it set the rows pass reel 0 from -1 to
        // 0, with it clear {1, 1, 0} stays as it is.
        bool anyFree, caughtUpBefore;
        std::vector<std::int32_t> completed;
        std::vector<Cell> held;  // reel, row
        std::vector<std::int32_t> completedAfter;
        bool caughtUpAfter;
    };
    const std::vector<Case> cases = {
        {"nothing held: the indexes are the cells' own", 1, true, true, {1, 0, -1}, {}, {1, 0, -1}, false},
        {"a wholly held first reel: every row passes it", 0, false, true, {-1, -1, -1},
         {{0, 0}, {0, 1}, {0, 2}}, {0, 0, 0}, true},
        {"a wholly held reel reached with a row behind: nothing yet", 2, false, false, {1, 1, 0},
         {{2, 0}, {2, 1}, {2, 2}}, {1, 1, 0}, false},
        {"a row behind steps over its held cells up to the furthest row", 3, true, false, {3, 3, 1},
         {{2, 2}, {3, 2}}, {3, 3, 3}, true},
        {"a row behind a free cell of its own stays behind", 3, true, false, {3, 3, 1}, {{3, 2}}, {3, 3, 1}, false},
        {"a held last cell: the row ends with the others", 0, true, false, {4, 3, 4}, {{4, 1}}, {4, 4, 4}, true},
    };
    for (const Case& c : cases) {
        // Both index lists start from the same values and are passed separately, so a step applied
        // to only one of them shows up as a mismatch below.
        std::vector<std::int32_t> completed = c.completed, rollback = c.completed;
        bool caughtUp = c.caughtUpBefore;
        // A plain search of the case's short list stands in for a grid's own record of held cells,
        // so the stepping is tested without building a host.
        const auto held = [&c](std::int32_t reel, std::int32_t row) {
            for (const Cell& h : c.held) {
                if (h.Reel == reel && h.Row == row) return true;
            }
            return false;
        };
        CellReelGrid::StepOverHeld(c.reel, c.anyFree, caughtUp, rollback, completed, held);
        EXPECT_EQ(completed, c.completedAfter) << c.sentence;
        EXPECT_EQ(rollback, c.completedAfter) << c.sentence << " (the overshoot indexes alike)";
        EXPECT_EQ(caughtUp, c.caughtUpAfter) << c.sentence;
    }
}

// ---------------------------------------------------------------- the grid on a host

class RecordingGrid : public CellRespinGrid {
public:
    RecordingGrid() {
        // Id 8 alone makes a symbol a chip. The rule is set in the constructor so that it is in
        // place before a test first calls Hold or spins.
        IsChip = [](const SymbolData& symbol) { return symbol.Id == kChip; };
    }
    static constexpr std::int32_t kChip = 8;
    std::vector<std::string> heldNow;
    std::vector<std::int32_t> landedColumns;

protected:
    // Writes each cell the grid reports as "reel/row", in the order of the calls, so a test can
    // check both which cells were held and when. Rows count from the bottom, so "0/2" is reel 0's
    // top cell.
    void ChipHeld(std::int32_t reel, std::int32_t row) override {
        heldNow.push_back(std::to_string(reel) + "/" + std::to_string(row));
    }
    void ColumnLanded(std::int32_t reel) override { landedColumns.push_back(reel); }
    // The same face whatever the symbol. Id 8's own sprite cannot be mistaken for it, which lets a
    // test tell a chip drawn on the common face from one drawn as itself.
    std::string ChipFace(const SymbolData&) const override { return "13"; }
};

// One host with one RecordingGrid, plus the helpers to run a whole spin and read what a cell
// shows. The tests hold cells directly or through a board, spin on a known window, then compare
// the grid with that window.
class CellRespinGridTest : public slottest::MultiGridFixture {
protected:
    void SetUp() override {
        MultiGridFixture::SetUp();
        BuildHost<RecordingGrid>(1);
        Listen({"SpinEnd"});
        // The cast holds because BuildHost was given RecordingGrid as the grid type just above;
        // building another type there would make it undefined behaviour.
        grid = static_cast<RecordingGrid*>(grids[0]);
        ASSERT_TRUE(grid->Cells.Built());
        chip = grid->Grid().CurSlotData->SymbolDataGet_Id(RecordingGrid::kChip);
    }
    // One spin on a window written row by row from the top.
    void SpinOn(const std::vector<std::int32_t>& window) {
        // The order matters: the bet and the spin start come first, ten frames let the cells run,
        // and the reply is stored before the event that announces it. Land then carries the grid
        // to its stop.
        Bet();
        Dispatcher::Dispatch("Spin");
        Frames(10);
        ClientBase::Svr_SpinEventData_N = StoredSpinReply(window);
        Dispatcher::Dispatch("Svr_SpinResult", ClientBase::Svr_SpinEventData_N);
        Land();
    }
    // Reads the landed result, row 0 being the bottom. A cell without a controller or without a
    // symbol gives -1, which matches no symbol id, so a gap fails the comparison instead of
    // crashing.
    std::int32_t Shows(std::int32_t reel, std::int32_t row) const {
        const auto& cells = grid->Grid().CurReelSymbolResultListDic.at(reel);
        const SymbolController* cell = cells[static_cast<std::size_t>(row)].get();
        return cell && cell->CurSymbolData ? cell->CurSymbolData->Id : -1;
    }

    RecordingGrid* grid = nullptr;
    std::shared_ptr<SymbolData> chip;
};

// Three sorts of held cell are mixed because each stops the rows in a different way: at the very
// start, across a whole reel, and at the last reel, where no later cell could carry the row on.
TEST_F(CellRespinGridTest, HeldCellsStayPutWhileEveryOtherCellLandsItsResult) {
    // A wholly held middle reel, a held first cell and a held last cell of another row.
    const std::vector<Cell> heldCells = {{0, 0}, {2, 0}, {2, 1}, {2, 2}, {4, 2}};
    for (const Cell& c : heldCells) ASSERT_TRUE(grid->Hold(c.Reel, c.Row, chip));
    EXPECT_FALSE(grid->Hold(0, 0, chip)) << "a cell keeps its first chip";
    EXPECT_FALSE(grid->Hold(1, 1, grid->Grid().CurSlotData->SymbolDataGet_Id(3))) << "a plain symbol is no chip";
    // Positions are taken before the spin, in the order of heldCells, so index i below compares a
    // copy with itself.
    std::vector<engine::Vector3> before;
    for (const Cell& c : heldCells) before.push_back(grid->HeldCopy(c.Reel, c.Row)->transform()->position());
    // Taken by value: a reference into the dictionary would follow any change made by the spin,
    // and the later comparison would always hold.
    const auto heldResult = grid->Grid().CurReelSymbolResultListDic.at(2);

    SpinOn(slottest::kGridA);
    EXPECT_EQ(Count("SpinEnd"), 1) << "the stop passes the held cells instead of waiting for them";
    // The wholly held reel 2 reports its landing too, and in its turn, although none of its cells
    // moved.
    EXPECT_EQ(grid->landedColumns, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    const auto shown = AsShown(slottest::kGridA);
    for (std::int32_t reel = 0; reel < 5; ++reel) {
        for (std::int32_t row = 0; row < 3; ++row) {
            if (grid->IsHeld(reel, row)) continue;
            EXPECT_EQ(Shows(reel, row), shown[reel][row]) << reel << "/" << row;
        }
    }
    // The stored list for reel 2 must be the one from before the spin, not just one that looks
    // alike on screen.
    EXPECT_EQ(grid->Grid().CurReelSymbolResultListDic.at(2), heldResult) << "a held cell takes no result";
    for (std::size_t i = 0; i < heldCells.size(); ++i) {
        const auto at = grid->HeldCopy(heldCells[i].Reel, heldCells[i].Row)->transform()->position();
        EXPECT_EQ(at.y, before[i].y) << "held copy " << i << " did not move";
    }
    // Every row reaches the last reel, 4, including row 2, whose cell there is held and never
    // lands.
    EXPECT_EQ(grid->Cells.CellReelStopCompletedIndex, (std::vector<std::int32_t>{4, 4, 4}));
    EXPECT_TRUE(grid->heldNow.empty()) << "outside re-spins a landing chip is not held";
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CellRespinGridTest, InReSpinsAChipLandingOnAFreeCellIsHeldAtOnceAndTheSeriesReleasesThemAll) {
    // The series takes over a board's chips: reel 1's top and bottom rows.
    std::map<std::int32_t, SlotMachineController::SymbolList> board;
    const auto plain = grid->Grid().CurSlotData->SymbolDataGet_Id(2);
    // A board lists a reel from the bottom up, so the chips are rows 0 and 2 and the plain symbol
    // between them is not held: two cells in all.
    board[1] = {chip, plain, chip};
    EXPECT_EQ(grid->HoldBoard(board), 2u);
    EXPECT_EQ(grid->HeldCells().size(), 2u);

    // This flag is what makes a landing chip stick; the test before this one lands its window
    // without it and holds nothing new.
    host->SpinRecord()->IsReSpinStart = true;
    // Chips land at reel 0 row 2 (top), reel 1 row 2 (held already) and reel 4 row 0 (bottom).
    SpinOn({8, 8, 1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 8});
    // Only newly held cells are reported. The two taken from the board are absent, and so is the
    // chip that landed on reel 1's top cell, which was held already.
    EXPECT_EQ(grid->heldNow, (std::vector<std::string>{"0/2", "4/0"}));
    EXPECT_EQ(grid->HeldCopy(0, 2)->SymbolSpriteName, "13") << "every chip on the grid's one chip face";
    EXPECT_EQ(grid->Grid().CurReelSymbolResultListDic.at(4)[0]->SymbolSpriteName, "13") << "a landed chip too";
    EXPECT_EQ(grid->Grid().CurReelSymbolResultListDic.at(4)[1]->SymbolSpriteName, "1") << "a plain symbol its own";
    EXPECT_EQ(grid->HeldCount(), 4);
    EXPECT_FALSE(grid->IsFull());
    const std::vector<std::string> order = [&] {
        std::vector<std::string> names;
        for (const Cell& c : grid->HeldCells()) names.push_back(std::to_string(c.Reel) + "/" + std::to_string(c.Row));
        return names;
    }();
    EXPECT_EQ(order, (std::vector<std::string>{"0/2", "1/2", "1/0", "4/0"})) << "reels from the left, rows from the top";
    // The board handed back: the held chips where they stay, the landed symbols elsewhere.
    const auto shown = grid->ShownBoard();
    const auto ids = [&](std::int32_t reel) {
        std::vector<std::int32_t> out;
        for (const auto& symbol : shown.at(reel)) out.push_back(symbol ? symbol->Id : -1);
        return out;
    };
    // The window is written from the top row, 8 8 1 2 3, then 4 5 6 7 1, then 2 3 4 5 8. Reel 0 is
    // the first column, which read from the bottom gives 2, 4, 8.
    EXPECT_EQ(ids(0), (std::vector<std::int32_t>{2, 4, 8}));
    // The window puts a 3 at the bottom of reel 1, but the held chip wins over it and the board
    // shows 8.
    EXPECT_EQ(ids(1), (std::vector<std::int32_t>{8, 5, 8})) << "reel 1's bottom chip held from the board";
    EXPECT_EQ(ids(4), (std::vector<std::int32_t>{8, 1, 3}));

    grid->ReleaseAll();
    EXPECT_EQ(grid->HeldCount(), 0);
    for (std::int32_t row = 0; row < 3; ++row) {
        // Reel 1 is examined because it had two held cells and a free one, so the loop covers
        // released cells as well as one that was never held.
        for (const auto& cell : grid->Cells.CellReelSymbolController[1][static_cast<std::size_t>(row)])
            EXPECT_TRUE(cell->gameObject()->activeSelf()) << "a released cell shows its own objects again";
    }
    host->SpinRecord()->IsReSpinStart = false;
}

// ---------------------------------------------------------------- the collection

HoldCollection::Tally TallyOf(const std::vector<std::int64_t>& added, bool popup) {
    // Builds one visit for each amount, on reel i of row 0, with the running total after it: {500,
    // 200} gives totals 500 and 700. The pop-up's 900 stays outside tally.Total.
    HoldCollection::Tally tally;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < added.size(); ++i) {
        total += added[i];
        tally.Visits.push_back({Cell{static_cast<std::int32_t>(i), 0, 15}, true, added[i], total});
    }
    tally.Total = total;
    if (popup) {
        tally.Popup = std::make_shared<ProtoMessage::JackpotResult>();
        tally.Popup->value = 900;
    }
    return tally;
}

// Steps the run frame by frame at 45 frames a second, closing each pop-up `closeAfter` seconds after it opens;
// returns each cue with the second it fired.
std::vector<std::pair<Cue, double>> Play(CellRespinGrid::Collection& run, double closeAfter) {
    std::vector<std::pair<Cue, double>> cues;
    const double frame = 1.0 / 45.0;
    double now = 0.0, openedAt = -1.0;
    // The limit of 60 seconds of frames keeps a run that never finishes from hanging the test; the
    // cue list then comes out short and the caller's checks fail.
    for (int f = 0; f < 45 * 60 && !run.Finished(); ++f) {
        // The first step is 0 seconds long, so cues due at once are stamped 0 and `now` equals the
        // time the run has been given.
        for (const auto& e : run.Advance(f == 0 ? 0.0 : frame)) cues.emplace_back(e.What, now);
        if (run.PopupOpen() && openedAt < 0.0) openedAt = now;
        // The pop-up is closed after the step, so the run can answer only on the next frame.
        // Resetting openedAt lets a second pop-up be timed from its own opening.
        if (run.PopupOpen() && now - openedAt >= closeAfter) {
            run.PopupClosed();
            openedAt = -1.0;
        }
        now += frame;
    }
    return cues;
}

TEST(CellRespinCollection, ChipsAddOnRealTimeAndAPopupHoldsTheRunUntilItCloses) {
    // Two value chips, a chip worth nothing, and a jackpot chip whose pop-up opens.
    auto tally = TallyOf({500, 200, 0, 4000}, true);
    // The last argument picks the visits that open a pop-up of their own, here the one worth 4000.
    // The tally's pop-up is separate and comes after all the chips.
    CellRespinGrid::Collection run(tally, {}, [](const HoldCollection::Visit& v) { return v.Added == 4000; });
    const auto cues = Play(run, 2.0);
    std::vector<Cue> order;
    for (const auto& [cue, at] : cues) order.push_back(cue);
    EXPECT_EQ(order, (std::vector<Cue>{Cue::Visit, Cue::Added, Cue::Visit, Cue::Added, Cue::Visit, Cue::Added,
                                       Cue::PopupOpen, Cue::End}))
        << "the chip worth nothing is passed over";
    ASSERT_EQ(cues.size(), 8u);
    // One and a half frames, since cues fall only on whole frames: 0.3 s is 13.5 frames at 45 a
    // second and cannot be met exactly.
    const double tolerance = 1.5 / 45.0;
    EXPECT_NEAR(cues[1].second - cues[0].second, 0.3, tolerance) << "its value 0.3 s after the visit";
    EXPECT_NEAR(cues[2].second - cues[1].second, 1.3, tolerance);
    // The jackpot chip's pop-up: 1.3 s rest, then the wait until it closes (2 s after it opened at the value).
    EXPECT_NEAR(cues[6].second - cues[5].second, 2.0, 2 * tolerance);
    EXPECT_NEAR(cues[7].second - cues[6].second, 2.0, 2 * tolerance) << "the last pop-up: its 0.6 s, then until it closes";
    EXPECT_EQ(run.Total(), 4700 + 900) << "the last pop-up's jackpot is in the total shown";
}

TEST(CellRespinCollection, AChipWorthNothingCanStillBeVisitedWithTheTotalUnchanged) {
    // A chip worth nothing first, between two value chips and last: each gets its visit and the chip's gap to the
    // next, no value step.
    auto tally = TallyOf({0, 500, 0, 200, 0}, false);
    CellRespinGrid::Collection::Timing timing;
    // With this set the three zeros get a visit but no Added cue; the test above leaves it unset
    // and its zero chip produces no cue at all.
    timing.EmptyChipsVisited = true;
    CellRespinGrid::Collection run(tally, timing);
    std::vector<std::pair<Cue, double>> cues;
    std::vector<std::int64_t> totals;
    const double frame = 1.0 / 45.0;
    double now = 0.0;
    // Stepped here and not through Play because the total carried by each event is needed as well,
    // and there is no pop-up to close.
    for (int f = 0; f < 45 * 20 && !run.Finished(); ++f) {
        for (const auto& e : run.Advance(f == 0 ? 0.0 : frame)) {
            cues.emplace_back(e.What, now);
            totals.push_back(e.Total);
        }
        now += frame;
    }
    std::vector<Cue> order;
    for (const auto& [cue, at] : cues) order.push_back(cue);
    EXPECT_EQ(order, (std::vector<Cue>{Cue::Visit, Cue::Visit, Cue::Added, Cue::Visit, Cue::Visit, Cue::Added,
                                       Cue::Visit, Cue::End}));
    // A value chip's visit still shows the old total, and its Added cue the new one: 0 then 500
    // for the second chip, 500 then 700 for the fourth.
    EXPECT_EQ(totals, (std::vector<std::int64_t>{0, 0, 500, 500, 500, 700, 700, 700}))
        << "a visit worth nothing shows the total before it";
    ASSERT_EQ(cues.size(), 8u);
    const double tolerance = 1.5 / 45.0;
    EXPECT_NEAR(cues[1].second - cues[0].second, 0.3, tolerance) << "the next chip 0.3 s after one worth nothing";
    EXPECT_NEAR(cues[4].second - cues[3].second, 0.3, tolerance);
    EXPECT_NEAR(cues[7].second - cues[6].second, 0.3, tolerance);
    EXPECT_EQ(run.Total(), 700);
}

TEST(CellRespinCollection, AnEmptyBoardEndsAtOnce) {
    // With no visits and no pop-up, a step of zero length is enough to finish, so a caller need
    // not wait a frame.
    CellRespinGrid::Collection run(TallyOf({}, false), {});
    const auto events = run.Advance(0.0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].What, Cue::End);
    EXPECT_TRUE(run.Finished());
    EXPECT_EQ(run.Total(), 0);
}

// ---------------------------------------------------------------- the panels

class CellRespinPanelsTest : public slottest::SlotFixture {};

// The panels are driven by hand, without a grid: first the counter's one reset per spin, then the
// change to the amount panel and the delay before a collected value is shown.
TEST_F(CellRespinPanelsTest, TheCounterGoesBackToItsFullCountOncePerSpinAndTheAmountCountsAfterItsParticles) {
    auto* root = engine::GameObject::Create("Host");
    CellRespinGrid::Panels panels;
    panels.Link(root->transform());
    panels.ShowCounter(3);
    EXPECT_TRUE(panels.CounterShown());
    EXPECT_FALSE(panels.AmountShown());
    panels.SetCount(1);
    panels.ResetCount(3);
    EXPECT_EQ(panels.Count(), 3);
    panels.SetCount(2);
    panels.ResetCount(3);
    EXPECT_EQ(panels.Count(), 2) << "a second chip in the same spin resets nothing more";
    // Opens the next spin, which allows one more reset; without it the count would stay at 2.
    panels.NewSpin();
    panels.ResetCount(3);
    EXPECT_EQ(panels.Count(), 3);
    const auto* effect = root->transform()->Find("RespinCount/Effect");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    // 23 frames are about 0.511 s, just past the half second; 22 would be 0.489 s and leave the
    // effect on.
    for (int f = 0; f < 23; ++f) panels.Advance(1.0 / 45.0);
    EXPECT_FALSE(effect->gameObject()->activeSelf()) << "the particles stop after 0.5 s";

    panels.ShowAmount();
    EXPECT_FALSE(panels.CounterShown());
    EXPECT_TRUE(panels.AmountShown());
    panels.Collected(12345);
    panels.Advance(1.0 / 45.0);
    // The value is not shown as soon as it is collected: after one frame the amount still reads 0.
    EXPECT_EQ(panels.Amount(), 0);
    panels.Advance(1.0 / 45.0);  // two frames: the particles start
    // Five frames are about 0.111 s, just past the 0.1 s delay; four would be 0.089 s and too few.
    for (int f = 0; f < 5; ++f) panels.Advance(1.0 / 45.0);
    EXPECT_EQ(panels.Amount(), 12345) << "0.1 s after the particles";
    const auto* label = root->transform()->Find("RespinAmount/Amount");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject()->GetComponent<engine::Text>()->text, "12,345");
    panels.HideBoth();
    EXPECT_FALSE(panels.CounterShown());
    EXPECT_FALSE(panels.AmountShown());
}

}  // namespace
