// Machine 79, Rurozidu, on the client: the chips each bet keeps (the room reply's records, a landed reply's record
// of its bet replacing its own) and the grid's picture of them; the collection pays the special chip the ordinary
// chips' sum; a scripted series collects its chips once the last re-spin has landed and only then shows the big win,
// with the total paid.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "machines/cell_respin/SlotMachineController_Rurozidu.h"
#include "machines/cell_respin/SlotMachineController_Rurozidu_Cells.h"
#include "machines/cell_respin/SlotMachineController_Rurozidu_S.h"
#include "machines/kit/hold/HoldCollection.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tests/machines/HoldTestSupport.h"

namespace {

using Rurozidu = SlotMachineController_Rurozidu_S;
using Rules = slotdef::Rules_Rurozidu;
using Cells = std::vector<std::int32_t>;
using Host = SlotMachineController_Rurozidu;

std::shared_ptr<Rurozidu::Record> RecordOf(std::int32_t bet, Cells cells) {
    auto record = std::make_shared<Rurozidu::Record>();
    record->bet = bet;
    record->reelSticky = std::move(cells);
    return record;
}

TEST(RuroziduKeptChips, ABetsRecordReadsItsCellsInTheGridAndAReplyReplacesOnlyItsBets) {
    Rurozidu::Records records = {RecordOf(100, {19, 3, 3, 25, -1}), RecordOf(200, {7}), RecordOf(100, {0})};
    // The first record of the bet, its cells in the grid once each, ascending.
    EXPECT_EQ(Rurozidu::KeptOf(records, 100), (Cells{3, 19}));
    EXPECT_EQ(Rurozidu::KeptOf(records, 300), Cells{});
    Rurozidu::TakeReplyRecord(records, 200, *RecordOf(999, {12, 2}));
    EXPECT_EQ(Rurozidu::KeptOf(records, 200), (Cells{2, 12})) << "the reply's own bet is not read";
    EXPECT_EQ(Rurozidu::KeptOf(records, 100), (Cells{3, 19}));
    Rurozidu::TakeReplyRecord(records, 300, *RecordOf(300, {}));
    EXPECT_EQ(records.size(), 4u) << "a bet without a record gets one";
    EXPECT_EQ(Rurozidu::Picture({}), "...../...../...../.....");
    EXPECT_EQ(Rurozidu::Picture({0, 4, 12, 19}), "o...o/...../..o../....o");
}

HoldCollection::Visit VisitOf(std::int32_t id, std::int64_t added) {
    HoldCollection::Visit visit;
    visit.At.SymbolId = id;
    visit.HasRecord = true;
    visit.Added = added;
    return visit;
}

TEST(RuroziduAbsorption, TheSpecialChipPaysTheOrdinaryChipsSumAndTheTotalsFollow) {
    struct Case {
        std::vector<HoldCollection::Visit> visits;
        std::vector<std::int64_t> totals;
    };
    const std::vector<Case> cases = {
        // No special chip: the plain tally.
        {{VisitOf(15, 50), VisitOf(20, 300)}, {50, 350}},
        // The special chip alone absorbs nothing.
        {{VisitOf(Rules::SpecialChip, 0)}, {0}},
        // Wherever it is visited it pays the sum of all the ordinary chips.
        {{VisitOf(16, 100), VisitOf(Rules::SpecialChip, 0), VisitOf(18, 200), VisitOf(20, 300), VisitOf(21, 400)},
         {100, 1100, 1300, 1600, 2000}},
    };
    for (const auto& c : cases) {
        HoldCollection::Tally plain;
        plain.Visits = c.visits;
        const auto tally = HoldCollection::Absorbing(plain, Rules::SpecialChip, &Rules::Absorbed);
        std::vector<std::int64_t> totals;
        for (const auto& visit : tally.Visits) totals.push_back(visit.Total);
        EXPECT_EQ(totals, c.totals);
        EXPECT_EQ(tally.Total, c.totals.back());
    }
}

// A window (cells top row first) of plain symbols with `chips` (cell, id) on it.
std::vector<std::int32_t> Window(const std::vector<std::pair<int, std::int32_t>>& chips) {
    std::vector<std::int32_t> cells = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1};
    for (const auto& [cell, id] : chips) cells[static_cast<std::size_t>(cell)] = id;
    return cells;
}

class MachineRuroziduSeriesTest : public classictest::ClassicMachineTest {
protected:
    void SetUp() override {
        ClassicMachineTest::SetUp();
        holdtest::AnswerReSpinCountChanges(this);
    }
    slottest::ShownLines lines;
};

// Six chips with the special chip open three re-spins that land nothing; the last one's reply pays the series with
// a big win. Its chips are collected once it has landed, before it ends, and the big win follows the collection's
// last total with that total as its amount; the series then ends on the base grid with the total paid, nothing
// waiting on anything.
TEST_F(MachineRuroziduSeriesTest, TheBigWinOfTheLastReSpinShowsAfterTheCollectionWithTheTotalPaid) {
    auto* host = BuildClassic<SlotMachineController_Rurozidu>(Rules::Code);
    ASSERT_TRUE(host->GridsBuilt());
    SlotMachineController_Rurozidu_Cells* cells = host->CellGrid();
    const auto window = Window({{0, 15}, {1, 16}, {7, Rules::SpecialChip}, {12, 17}, {18, 15}, {19, 20}});
    std::int64_t total = 0;
    const auto reply = [&](int left, bool last) {
        script.push_back([&, left, last](ProtoMessage::SpinResp& r) {
            r.element = window;
            r.re_spin_num = left;
            if (!last) return;
            // The chips' coins at the bet, the special chip paying their sum besides.
            std::vector<std::int64_t> coins;
            for (const auto& cell : cells->HeldCells())
                if (cell.SymbolId != Rules::SpecialChip)
                    coins.push_back(cells->Chips.Value(*cells->Chips.ChipSymbolData_Id(cell.SymbolId), 25));
            for (const std::int64_t c : coins) total += c;
            total += Rules::Absorbed(coins);
            r.win_sum = total;
            r.big_win = 1;
        });
    };
    reply(3, false);  // the trigger
    reply(2, false);
    reply(1, false);
    reply(0, true);
    std::vector<std::string> shownAtBigWin, shownAtEnd;
    Dispatcher::Register("SpinEnd", Dispatcher::DispatchEventHandler(this, "watch:SpinEnd", [&](std::shared_ptr<IEventData>) {
                             shownAtEnd = lines.shown;
                             return nullptr;
                         }));
    std::int64_t bigWinAmount = -1;
    bool collectingAtBigWin = true;
    Dispatcher::Register("BigWinEffect", Dispatcher::DispatchEventHandler(
                                             this, "watch:BigWinEffect", [&](std::shared_ptr<IEventData>) {
                                                 shownAtBigWin = lines.shown;
                                                 bigWinAmount = host->SpinEventDataN->BigWinAmount;
                                                 collectingAtBigWin = host->CollectingSeries();
                                                 return nullptr;
                                             }));
    Land();
    ASSERT_TRUE(StepUntil([&] { return host->CurrentGrid() == Host::ReSpinGrid; }, 20.0f));
    const int paidBefore = Count("Svr_ChipsUpdate");
    ASSERT_TRUE(StepUntil([&] { return host->CurrentGrid() == Host::BaseGrid && !host->SpinEventDataN->IsReSpin; },
                          90.0f))
        << "the series ends: " << Count("SpinStart") << " spins, collecting " << host->CollectingSeries()
        << ", big win shown " << Count("BigWinEffect");
    EXPECT_EQ(Count("SpinStart"), 4) << "the trigger and three re-spins";
    ASSERT_GT(total, 0);
    std::vector<std::string> totals;
    for (const auto& line : lines.shown)
        if (line.rfind("RuroziduCollection: ", 0) == 0) totals.push_back(line);
    ASSERT_EQ(totals.size(), 6u) << "one total a chip";
    const std::string paid = "RuroziduCollection: total " + CellRespinGrid::Panels::FormatAmount(total);
    EXPECT_EQ(totals.back(), paid) << "the total shown is the total paid";
    ASSERT_EQ(Count("BigWinEffect"), 1);
    EXPECT_FALSE(collectingAtBigWin);
    ASSERT_FALSE(shownAtBigWin.empty());
    EXPECT_EQ(std::count(shownAtBigWin.begin(), shownAtBigWin.end(), paid), 1) << "the big win follows the collection";
    EXPECT_EQ(bigWinAmount, total) << "its amount is the total paid";
    EXPECT_EQ(std::count(shownAtEnd.begin(), shownAtEnd.end(), paid), 1)
        << "the last re-spin ends (the bar counting its win) once its chips are collected";
    EXPECT_GE(scene.FrameOf("bigwin"), 0) << "the pop-up shows";
    EXPECT_EQ(Count("Svr_ChipsUpdate"), paidBefore + 1) << "the series' total is paid at its end";
    EXPECT_EQ(cells->HeldCount(), 0);
}

// A base spin that opens re-spins and wins eight free spins: the re-spins play first (each starting a spin of its
// own, which clears the spin record's award) and the eight free spins start once they are over, all to play; a
// "Spin" tapped while their start shows plays none of them.
TEST_F(MachineRuroziduSeriesTest, FreeSpinsWonByABaseSpinThatOpensReSpinsStartAfterThemWithTheirCount) {
    scene.startShows = true;
    auto* host = BuildClassic<SlotMachineController_Rurozidu>(Rules::Code);
    ASSERT_TRUE(host->GridsBuilt());
    const auto window = Window({{0, 15}, {1, 16}, {7, 17}, {12, 17}, {18, 15}, {19, 20}});
    for (const int left : {3, 2, 1, 0}) {
        script.push_back([&, left](ProtoMessage::SpinResp& r) {
            r.element = window;
            r.re_spin_num = left;
            if (left == 3) r.free_spin_num = 8;
        });
    }
    Land();
    ASSERT_TRUE(StepUntil([&] { return host->CurrentGrid() == Host::ReSpinGrid; }, 20.0f));
    EXPECT_EQ(host->FreeSpinsWonShown(), 8) << "the trigger's award";
    ASSERT_TRUE(StepUntil([&] { return scene.FrameOf("free:start") >= 0; }, 90.0f)) << Count("SpinStart") << " spins";
    Dispatcher::Dispatch("Spin");
    slottest::MachineFixture::Frames(45);
    EXPECT_EQ(Count("SpinStart"), 4) << "the tap while the start shows plays nothing";
    Dispatcher::Dispatch("SpinFreeStartEndTip");
    ASSERT_TRUE(StepUntil([&] { return host->SpinEventDataN->IsFreeSpinning; }, 5.0f))
        << "the free spins start: " << Count("SpinStart") << " spins, " << Count("SpinFreeStart") << " starts";
    EXPECT_EQ(Count("SpinStart"), 4) << "the trigger and three re-spins before the free spins";
    EXPECT_EQ(Count("SpinFreeStart"), 1);
    EXPECT_EQ(host->SpinEventDataN->FreeSpinCountSum, 8);
    EXPECT_EQ(host->SpinEventDataN->FreeSpinCount, 8) << "none played yet";
    EXPECT_EQ(host->FreeSpinsAfterReSpins(), 0);
}

}  // namespace
