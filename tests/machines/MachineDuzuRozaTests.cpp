// DuzuRoza at 45 frames per second with scripted replies on its own definition: a spin of six chips opens the
// re-spins, whose trigger is paid as they start; the cell grid takes the base grid's place holding the chips, the
// reply's count of re-spins left is the count that holds (a chip landing sets it back to 3, not 3 more), and at the
// series' end the chips are collected one by one to the total paid (a pool's chip with its pool), the base grid
// comes back and the total is paid. The host follows the collection ladder from the room and each spin reply, and
// reports a level once when a reply's symbols reach its need.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machines/cell_respin/SlotMachineController_DuzuRoza.h"
#include "machines/cell_respin/SlotMachineController_DuzuRoza_Cells.h"
#include "tests/machines/ClassicMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_DuzuRoza;
using Rules = slotdef::Rules_DuzuRoza;

// A window (cells top row first) of plain symbols with a value chip 15 at each of `chips` (cell numbers).
std::vector<std::int32_t> Window(const std::vector<int>& chips) {
    std::vector<std::int32_t> cells = {1, 2, 3, 4, 5, 2, 3, 4, 5, 1, 3, 4, 5, 1, 2};
    for (const int cell : chips) cells[static_cast<std::size_t>(cell)] = Rules::FirstChip;
    return cells;
}

class MachineDuzuRozaTest : public classictest::ClassicMachineTest {
protected:
    void SetUp() override {
        ClassicMachineTest::SetUp();
        // The bottom bar shows the re-spins added and answers, as the game's does.
        Dispatcher::Register("SpinReAddEffect", Dispatcher::DispatchEventHandler(
                                                    this, "bar:SpinReAddEffect", [](std::shared_ptr<IEventData>) {
                                                        Dispatcher::Dispatch("SpinReAddEffectEnd");
                                                        return nullptr;
                                                    }));
    }
    slottest::ShownLines lines;
};

TEST_F(MachineDuzuRozaTest, ASeriesPlaysOnTheCellGridWithTheTriggerPaidFirstTheCountLeftHoldingAndTheTotalPaidLast) {
    auto* host = BuildClassic<Machine>(82);
    ASSERT_EQ(host->Grids.size(), static_cast<std::size_t>(Rules::Grids));
    SlotMachineController_DuzuRoza_Cells* cells = host->CellGrid();
    ASSERT_NE(cells, nullptr);
    const std::vector<int> six = {0, 1, 2, 7, 10, 14};
    std::vector<int> seven = six;
    seven.push_back(3);
    const auto reply = [this](std::vector<int> chips, int left, std::int64_t win) {
        script.push_back([=](ProtoMessage::SpinResp& r) {
            r.element = Window(chips);
            // The chip that lands in the first re-spin is the major's.
            if (chips.size() > 6) r.element[3] = Rules::FirstJackpotChip + 1;
            r.re_spin_num = left;
            r.win_sum = win;
        });
    };
    reply(six, 3, 40);    // the trigger, with a win of its own
    reply(seven, 3, 0);   // a new chip: back to 3 left
    reply(seven, 2, 0);
    reply(seven, 1, 0);
    // The last: the series' total, six chips of one bet and the major's chip with its pool.
    reply(seven, 0, 6 * 25 + 5000);
    script.back() = [edit = script.back()](ProtoMessage::SpinResp& r) {
        edit(r);
        auto major = std::make_shared<ProtoMessage::JackpotResult>();
        major->type = 1;
        major->value = 5000;
        major->index = 3;
        r.jackpot_result = {major};
    };
    Land();

    // The re-spins start on the cell grid with the base grid's six chips held, the trigger paid first.
    const int paidBefore = Count("Svr_ChipsUpdate");
    ASSERT_TRUE(StepUntil([&] { return host->CurrentGrid() == Rules::CellGrid; }, 20.0f));
    EXPECT_EQ(cells->HeldCount(), 6);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), paidBefore + 1) << "the trigger's win is paid as the re-spins start";

    // The first re-spin lands a chip: three left, as the reply says, and then one fewer each.
    std::vector<int> counts;
    int spins = Count("SpinEnd");
    ASSERT_TRUE(StepUntil(
        [&] {
            if (Count("SpinEnd") > spins) {
                spins = Count("SpinEnd");
                counts.push_back(host->SpinEventDataN->ReSpinCount + host->SpinEventDataN->ReSpinCountAdd);
            }
            return host->CurrentGrid() == 0;
        },
        60.0f))
        << Count("SpinStart") << " spins, " << counts.size() << " ended, re-spins " << host->SpinEventDataN->ReSpinCount
        << " spinning " << host->SpinEventDataN->IsSpinning << " is " << host->SpinEventDataN->IsReSpin;
    EXPECT_EQ(counts, (std::vector<int>{3, 2, 1, 0})) << "the count left after each re-spin";
    EXPECT_EQ(Count("SpinStart"), 5) << "one trigger and four re-spins";
    EXPECT_EQ(Count("Svr_ChipsUpdate"), paidBefore + 2) << "the series' total is paid at its end";
    // The chips are collected one by one into the amount panel before the base grid comes back.
    std::vector<std::string> totals;
    for (const auto& line : lines.shown)
        if (line.rfind("DuzuRozaCollection: ", 0) == 0) totals.push_back(line);
    ASSERT_EQ(totals.size(), 7u);
    EXPECT_EQ(totals.front(), "DuzuRozaCollection: total 25");
    EXPECT_EQ(totals.back(), "DuzuRozaCollection: total 5,150") << "the total shown is the total paid";
    EXPECT_FALSE(host->SpinEventDataN->IsGotJackpotResult) << "no pool's flag holds the next spin";
    EXPECT_EQ(cells->HeldCount(), 0);
    EXPECT_FALSE(host->SpinEventDataN->IsReSpin);
}

TEST_F(MachineDuzuRozaTest, ASeriesLeftUnfinishedGoesOnOnTheCellGridWithTheRoomsChipsAndNoTriggerPaid) {
    room->respin_left_count = 2;
    room->already_respin_count = 1;
    room->sticky_list = Window({0, 1, 2, 7, 10, 14});
    for (auto& cell : room->sticky_list)
        if (!Rules::IsChip(cell)) cell = 0;
    auto* host = BuildClassic<Machine>(82);
    EXPECT_EQ(host->CurrentGrid(), Rules::CellGrid);
    ASSERT_NE(host->CellGrid(), nullptr);
    EXPECT_EQ(host->CellGrid()->HeldCount(), 6);
    EXPECT_TRUE(host->CellGrid()->IsHeld(0, 2)) << "cell 0 is the top left";
    const int paid = Count("Svr_ChipsUpdate");
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = Window({0, 1, 2, 7, 10, 14});
        r.re_spin_num = 1;
    });
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = Window({0, 1, 2, 7, 10, 14});
        r.win_sum = 6 * 25;
    });
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 2 && host->CurrentGrid() == 0; }, 60.0f));
    EXPECT_EQ(Count("Svr_ChipsUpdate"), paid + 1) << "only the series' total is paid";
    EXPECT_TRUE(lines.Has("DuzuRozaCollection: total 150"));
}

TEST_F(MachineDuzuRozaTest, ALevelIsReportedOnceWhenASpinReplyReachesItsNeed) {
    room->zivudirInfoConst = std::make_shared<ProtoMessage::ZivudirInfoConst>();
    room->zivudirInfoConst->need_elements.assign(Rules::NeedElements.begin(), Rules::NeedElements.end());
    room->zivudirInfoConst->sfs_count.assign(Rules::SuperSpins.begin(), Rules::SuperSpins.end());
    room->zivudirInfoConst->games.assign(Rules::LevelGrids.begin(), Rules::LevelGrids.end());
    room->zivudirInfoMsg = std::make_shared<ProtoMessage::ZivudirInfoMsg>();
    room->zivudirInfoMsg->elements = 3;
    auto* host = BuildClassic<Machine>(82);
    const std::int32_t need = Rules::NeedElements[0];
    for (const std::int32_t elements : {need - 1, need, need + 2}) {
        script.push_back([=](ProtoMessage::SpinResp& r) {
            r.element = Window({});
            r.zivudirInfoMsg = std::make_shared<ProtoMessage::ZivudirInfoMsg>();
            r.zivudirInfoMsg->elements = elements;
        });
    }
    EXPECT_EQ(host->Ladder().Elements(), 3);
    Land();
    EXPECT_FALSE(lines.Has("DuzuRozaLadder: level 1 reached")) << "one short of the need";
    EXPECT_EQ(host->Ladder().Elements(), need - 1);
    Land();
    EXPECT_TRUE(lines.Has("DuzuRozaLadder: level 1 reached"));
    Land();
    EXPECT_EQ(std::count(lines.shown.begin(), lines.shown.end(), "DuzuRozaLadder: level 1 reached"), 1)
        << "the reached level waits for its offer";
    EXPECT_EQ(host->Ladder().Now(), DuzuRozaLadder::Stage::Pending);
}

}  // namespace
