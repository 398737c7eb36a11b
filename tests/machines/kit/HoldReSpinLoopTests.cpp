// The re-spin loop of the hold-and-spin machines: the reply's window read into held chips, the counter back to its
// start on a new chip, the reply's count holding, a full grid ending the series, and the hold and step it adds to
// a machine's game process, stepped frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "machines/kit/hold/HoldReSpinLoop.h"
#include "tests/machines/HoldTestSupport.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace {

using Cell = HoldReSpinLoop::Cell;

// Fills the 5 by 3 grid reel by reel, fifteen cells in all, so the last one is reel 4, row 2; the
// full-grid test takes that cell off the end and lands it later.
std::vector<Cell> AllCells() {
    std::vector<Cell> cells;
    for (int reel = 0; reel < 5; ++reel)
        for (int row = 0; row < 3; ++row) cells.push_back(Cell{reel, row, 16});
    return cells;
}

class HoldReSpinLoopTest : public slottest::MachineFixture {};

TEST_F(HoldReSpinLoopTest, TheRepliesElementListGivesTheChipsRowsCountedFromTheBottom) {
    const auto chips = holdtest::Chips();
    // Top row: a value chip on reel 0; middle row: a jackpot chip on reel 4; bottom row: the generic symbol 12, an
    // id missing from the table (20) and a value chip on reel 2.
    const std::vector<std::int32_t> element = {16, 0, 0, 0, 0,  //
                                               3,  5, 7, 1, 26,  //
                                               12, 20, 17, 2, 0};
    const auto found = HoldReSpinLoop::Chips(element, chips, 5, 3);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].Reel, 0);
    EXPECT_EQ(found[0].Row, 2);
    EXPECT_EQ(found[0].SymbolId, 16);
    EXPECT_EQ(found[1].Reel, 4);
    EXPECT_EQ(found[1].Row, 1);
    EXPECT_EQ(found[1].SymbolId, 26);
    EXPECT_EQ(found[2].Reel, 2);
    EXPECT_EQ(found[2].Row, 0);

    // The added entry is a chip's id, so only its position, index 15 in a grid of fifteen, can
    // keep it out.
    auto longer = element;
    longer.push_back(16);
    EXPECT_EQ(HoldReSpinLoop::Chips(longer, chips, 5, 3).size(), 3u) << "a cell beyond the grid is skipped";
}

TEST_F(HoldReSpinLoopTest, ANewChipSetsTheCounterBackAndARespinWithoutOneUsesOneUp) {
    HoldReSpinLoop loop;
    loop.Open({{0, 0, 16}, {1, 1, 17}}, 3);
    struct Step {
        const char* sentence;
        std::vector<Cell> landed;
        std::size_t added;
        std::int32_t counter;
    };
    // The steps share one loop, so their order matters: from 3 the counter goes 2, 1, back to 3,
    // stays at 3, then 2. A cell already held or outside the grid counts as no new chip.
    const std::vector<Step> steps = {
        {"no chip lands", {}, 0, 2},
        {"a held chip shows again only", {{0, 0, 16}}, 0, 1},
        {"a chip lands on reel 2", {{2, 0, 16}}, 1, 3},
        {"two chips land in one re-spin", {{3, 2, 16}, {4, 1, 26}}, 2, 3},
        {"a cell outside the grid", {{5, 0, 16}}, 0, 2},
    };
    for (const auto& step : steps) {
        const auto added = loop.Land(step.landed);
        EXPECT_EQ(added.size(), step.added) << step.sentence;
        EXPECT_EQ(loop.Counter(), step.counter) << step.sentence;
    }
    // Two opening chips, then one, then two; the repeated cell and the one on reel 5 were not
    // stored.
    EXPECT_EQ(loop.Held().size(), 5u);
    // The reply overwrites the local 2 with 1, so the next empty landing takes the counter to 0
    // and ends the series.
    loop.Reply(1);
    EXPECT_EQ(loop.Counter(), 1) << "the reply's count holds";
    EXPECT_FALSE(loop.Ended());
    loop.Land({});
    EXPECT_TRUE(loop.Ended()) << "no re-spin left";
}

TEST_F(HoldReSpinLoopTest, AFullGridEndsTheSeriesWithRespinsLeft) {
    HoldReSpinLoop loop;
    auto cells = AllCells();
    const Cell last = cells.back();
    cells.pop_back();
    loop.Open(cells, 3);
    EXPECT_FALSE(loop.Ended());
    // The fifteenth chip also sets the counter back to 3, so the end here comes from the full grid
    // and not from a spent counter.
    loop.Land({last});
    EXPECT_EQ(loop.Counter(), 3);
    EXPECT_TRUE(loop.FullGrid());
    EXPECT_TRUE(loop.Ended());

    HoldReSpinLoop atOnce;
    atOnce.Open(AllCells(), 0);
    EXPECT_TRUE(atOnce.Ended()) << "a base spin with fifteen chips begins and ends the series";
    atOnce.Close();
    EXPECT_FALSE(atOnce.Ended());
    EXPECT_TRUE(atOnce.Held().empty());
}

TEST_F(HoldReSpinLoopTest, InstalledTheCollectionHoldsTheBaseLoopAndAFullGridEndsIt) {
    auto* machine = Build();
    ASSERT_NE(machine, nullptr);
    HoldReSpinLoop loop;
    bool collecting = true;
    // The condition captures the flag by reference, so changing it later releases the hold without
    // another install.
    loop.Install(*machine, [&] { return collecting; });
    loop.Install(*machine, [&] { return collecting; });  // a second install replaces the first

    std::vector<std::string> names;
    for (const auto& step : machine->GameProcessSteps) names.push_back(step.Name);
    // The full-grid step has to stand directly before "ReSpin", so that the count is already
    // cleared when that step runs.
    const auto full = std::find(names.begin(), names.end(), HoldReSpinLoop::FullGridStep);
    ASSERT_NE(full, names.end());
    EXPECT_EQ(std::count(names.begin(), names.end(), HoldReSpinLoop::FullGridStep), 1);
    ASSERT_NE(full + 1, names.end());
    EXPECT_EQ(*(full + 1), "ReSpin");
    EXPECT_TRUE(machine->ReSpinHolds.Contains(HoldReSpinLoop::CollectionHold));
    EXPECT_FALSE(machine->ReSpinTipShows()) << "the loop opens no pop-up";

    auto spin = std::make_shared<SpinEventData>();
    spin->IsReSpin = spin->IsReSpinStart = spin->IsReSpinning = true;
    spin->ReSpinCount = 2;
    machine->SetSpinRecord(spin);
    machine->SetBetRecord(std::make_shared<BetEventData>());
    // With no delay left to wait out, the collection is what keeps "Spin" from being sent in the
    // next five frames.
    machine->ReSpinDelay = 0.0f;
    Listen({"Spin"});
    Frames(5);
    EXPECT_EQ(Count("Spin"), 0) << "the collection holds the loop";

    collecting = false;
    Frames(2);
    EXPECT_EQ(Count("Spin"), 1) << "released, the loop spins";

    // The machine shares this spin record, so the writes below reach it. Starting from 2, a zero
    // after one frame shows the count cleared at once, not used up one by one.
    loop.Open(AllCells(), 2);
    spin->IsSpinning = false;
    spin->ReSpinCount = 2;
    Frames(1);
    EXPECT_EQ(spin->ReSpinCount, 0) << "a full grid leaves no re-spin";
}

}  // namespace
