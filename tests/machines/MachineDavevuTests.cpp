// Davevu at 45 frames per second with scripted replies on its own definition: the reels' heights come with each
// base-game result and move the covers, a record of heights places them at entry; a trigger lights a lamp and
// opens the pick, whose answers light the dots and whose type sets the free spins' layout; the tenth lamp starts
// the super free spins on all six rows; an unfinished pick comes back on entering.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "machines/wheel/FreeSpinLayer_Select_Davevu.h"
#include "machines/wheel/SlotMachineController_Davevu.h"
#include "net/ClientBase.h"
#include "platform/engine/time/Time.h"
#include "slots/engine/SymbolController.h"
#include "slots/engine/SymbolsData.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_Davevu;
using Layer = FreeSpinLayer_Select_Davevu;

// A result whose reel r shows heights[r] rows (rows from the top; hidden rows 0), the rest symbols 7 to 11.
std::vector<std::int32_t> Grid(const std::vector<std::int32_t>& heights) {
    // Six rows of five cells, top row first, so a cell's index is row * 5 + reel and cells 25 to
    // 29 are the bottom row.
    std::vector<std::int32_t> cells(30, 0);
    // Reels fill from the bottom: at height 4, rows 0 and 1 keep their 0 and rows 2 to 5 get
    // symbols, which on the first reel are 9, 10, 11 and 7. The indexing is unchecked, so
    // `heights` needs five entries.
    for (int row = 0; row < 6; ++row)
        for (int reel = 0; reel < 5; ++reel)
            if (row >= 6 - heights[static_cast<std::size_t>(reel)])
                cells[static_cast<std::size_t>(row * 5 + reel)] = 7 + (row + reel) % 5;
    return cells;
}

class MachineDavevuTest : public classictest::ClassicMachineTest {
protected:
    // Enters the machine. Whatever a test puts into `room` must be there before this call, because
    // the lamp count and an unfinished pick are taken from it on entering.
    Machine* Built(std::vector<std::int32_t> heights = {}) {
        // The record is static, so a fresh one keeps heights left by another test out of this
        // build. It is filled before the machine is built because the covers are placed from it at
        // entry.
        ClientBase::SlotMachineData_N = std::make_shared<SlotMachineData>();
        if (!heights.empty()) ClientBase::SlotMachineData_N->LastResult_ServerData = heights;
        // Listening starts before the build so that a tip raised while entering is counted too.
        Listen({"SpinFreeChooseStartTip", "SpinFreeChooseEndTip"});
        auto* built = BuildClassic<Machine>(86);
        Step();
        return built;
    }
    // Queues the reply before "Spin" asks for it and takes the count of ends beforehand, since
    // counts run on through the test. False means that no further SpinEnd came within `seconds`.
    bool SpinThrough(const std::function<void(ProtoMessage::SpinResp&)>& reply, float seconds = 30.0f) {
        script.push_back(reply);
        const int ends = Count("SpinEnd");
        Dispatcher::Dispatch("Spin");
        return StepUntil([&] { return Count("SpinEnd") > ends; }, seconds);
    }
    // The server's answer to the tile just tapped.
    void Answer(std::int32_t type) {
        auto data = std::make_shared<FeatureGameEventData>();
        // 0 means that no type is complete and the pick goes on; another value is the type that
        // has won.
        data->Amount1 = type;
        Dispatcher::Dispatch(Layer::ReplyEvent, data);
    }

    slottest::ShownLines shown;
};

TEST_F(MachineDavevuTest, RecordedHeightsPlaceTheCoversAndEachResultMovesThem) {
    auto* machine = Built({6, 4, 6, 4, 6});
    EXPECT_EQ(machine->CoverRows(), (std::vector<float>{6, 4, 6, 4, 6}));
    ASSERT_TRUE(SpinThrough([](ProtoMessage::SpinResp& reply) { reply.element = Grid({4, 4, 6, 5, 6}); }));
    EXPECT_EQ(*ClientBase::SlotMachineData_N->LastResult_ServerData, (std::vector<std::int32_t>{4, 4, 6, 5, 6}));
    // The covers can still be moving when the spin ends, and the exact comparison of floats holds
    // only once they rest on whole rows.
    ASSERT_TRUE(StepUntil([&] { return machine->CoverRows() == std::vector<float>{4, 4, 6, 5, 6}; }, 2.0f));
    EXPECT_TRUE(shown.Has(std::string(Machine::ShownCovers) + ": reel 1 falls to 4 rows"));
    EXPECT_TRUE(shown.Has(std::string(Machine::ShownCovers) + ": reel 4 rises to 5 rows"));
    EXPECT_FALSE(shown.Has(std::string(Machine::ShownCovers) + ": reel 3 rises to 6 rows")) << "unchanged";
    // Reel 1's result cells are its four rows; the two hidden rows show strip symbols under the cover.
    EXPECT_EQ(machine->CurReelSymbolResultListDic[0].size(), 4u);
    // Rows count from the bottom here: 0 to 3 are the shown ones, and entry 4 is the first hidden
    // one.
    EXPECT_EQ(machine->CurReelSymbolResultDataListDic[0][4], nullptr);
}

TEST_F(MachineDavevuTest, ARecordNotOfOneHeightPerReelPlacesEveryCoverAtThreeRows) {
    // One height is missing for five reels, so the whole record is refused: even reels 1 and 3,
    // recorded at 6, stand at 3.
    auto* machine = Built({6, 4, 6, 4});
    EXPECT_EQ(machine->CoverRows(), (std::vector<float>{3, 3, 3, 3, 3}));
}

TEST_F(MachineDavevuTest, ATriggerOpensThePickWhoseTypeSetsTheFreeSpinLayout) {
    auto* machine = Built();
    // Twelve tiles by position: type 4 lies under tiles 0 and 3, and the 0 under tile 4 is the
    // wild.
    const std::vector<std::int32_t> board = {4, 1, 2, 4, 0, 3, 5, 6, 1, 2, 3, 5};
    script.push_back([&](ProtoMessage::SpinResp& reply) {
        reply.element = Grid({5, 5, 5, 5, 5});
        // Three 12s on the bottom row of reels 1 to 3 make the trigger; that row is shown at every
        // height.
        reply.element[25] = reply.element[26] = reply.element[27] = 12;
        reply.free_spin_num = 8;
        reply.feature_mode = 0;
        reply.sticky_list = board;
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeChooseStartTip") > 0; }, 30.0f));
    EXPECT_TRUE(shown.Has(std::string(Machine::ShownLamps) + ": lamp 1 of 10 lights"));
    auto* pick = machine->FreeSpinChooseLayer.get();
    ASSERT_NE(pick, nullptr);
    EXPECT_TRUE(pick->gameObject()->activeInHierarchy());
    // With the scale at 0, nothing the pick waits for may be counted in scaled time, or it would
    // never take the next tile.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the clock stands during the pick";
    ASSERT_TRUE(pick->TakesPick());

    // The wild lights a dot on every counter; the pick goes on.
    pick->ChooseItems[4].Btn->Press();
    EXPECT_FALSE(pick->TakesPick()) << "one pick out at a time";
    Answer(0);
    ASSERT_TRUE(StepUntil([&] { return pick->TakesPick(); }, 3.0f));
    EXPECT_EQ(pick->Dots(), (std::vector<std::int32_t>{1, 1, 1, 1, 1, 1}));
    pick->ChooseItems[0].Btn->Press();
    Answer(0);
    ASSERT_TRUE(StepUntil([&] { return pick->TakesPick(); }, 3.0f));
    // The second 4 completes type 4: layout 64646.
    pick->ChooseItems[3].Btn->Press();
    Answer(4);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStartStartTip") > 0; }, 10.0f));
    // Counters are indexed by type - 1. Type 4 has three dots: one from the wild and one from each
    // 4.
    EXPECT_EQ(pick->Dots()[3], 3);
    EXPECT_TRUE(pick->StatisticsItems[3].Won);
    EXPECT_FALSE(pick->gameObject()->activeInHierarchy());
    // The chosen layout replaces the heights 5, 5, 5, 5, 5 that the triggering result had
    // recorded.
    EXPECT_EQ(*ClientBase::SlotMachineData_N->LastResult_ServerData, (std::vector<std::int32_t>{6, 4, 6, 4, 6}));
    // The ways are the product of the heights: 6 * 4 * 6 * 4 * 6 = 3456.
    EXPECT_TRUE(shown.Has(std::string(Machine::ShownWays) + ": free spins on reels 64646, 3456 ways"));
    EXPECT_TRUE(shown.Has(std::string(Layer::ShownPick) + ": type 4 is chosen: reels 64646, 3456 ways"));
}

TEST_F(MachineDavevuTest, TheTenthLampStartsSuperFreeSpinsAndTheirEndEmptiesTheLamps) {
    // Nine lamps are already lit, so the trigger below lights the tenth.
    room->pepper_count = 9;
    auto* machine = Built();
    EXPECT_EQ(machine->SpinEventDataN->GameCount, 9);
    script.push_back([&](ProtoMessage::SpinResp& reply) {
        reply.element = Grid({5, 5, 5, 5, 5});
        reply.element[25] = reply.element[26] = reply.element[27] = 12;
        reply.free_spin_num = 8;
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStartStartTip") > 0; }, 30.0f));
    EXPECT_EQ(Count("SpinFreeChooseStartTip"), 0) << "no pick for the super free spins";
    EXPECT_TRUE(machine->SpinEventDataN->IsFreeSpinFeature);
    EXPECT_TRUE(shown.Has(std::string(Machine::ShownWays) + ": super free spins on reels 66666, 7776 ways"));
    // Ends the feature by hand instead of playing its eight spins: the count goes to 0 first, then
    // the closing tip is sent.
    machine->SpinEventDataN->FreeSpinCount = 0;
    Dispatcher::Dispatch("SpinFreeEndEndTip");
    Step();
    EXPECT_EQ(machine->SpinEventDataN->GameCount, 0);
    EXPECT_FALSE(machine->SpinEventDataN->IsFreeSpinFeature);
}

TEST_F(MachineDavevuTest, AnUnfinishedPickComesBackWithItsTurnedTiles) {
    room->left_free_spin_number = 8;
    room->feature_mode = 0;
    room->sticky_list = {1, 2, 3, 4, 5, 0, 6, 1, 2, 3, 4, 5};
    // Positions of the tiles already turned, counted from 0: tile 2 holds a 3 and tile 5 the wild.
    room->panda_jkq = {2, 5};
    auto* machine = Built();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeChooseStartTip") > 0; }, 3.0f));
    auto* pick = machine->FreeSpinChooseLayer.get();
    EXPECT_TRUE(pick->ChooseItems[2].IsSelected);
    EXPECT_TRUE(pick->ChooseItems[5].IsSelected);
    // The wild gives each counter one dot and the 3 adds a second to type 3.
    EXPECT_EQ(pick->Dots(), (std::vector<std::int32_t>{1, 1, 2, 1, 1, 1}));
    EXPECT_EQ(Count("SpinFreeStartStartTip"), 0);
}

}  // namespace

namespace {

TEST_F(MachineDavevuTest, APickWhoseBoardDoesNotFitIsSkippedAndTheFreeSpinsStart) {
    auto* machine = Built();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Grid({5, 5, 5, 5, 5});
        reply.element[25] = reply.element[26] = reply.element[27] = 12;
        reply.free_spin_num = 8;
        // Three tiles cannot fill the twelve of the pick, yet the free spins won must still be
        // played.
        reply.sticky_list = {1, 2, 3};
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStartStartTip") > 0; }, 30.0f));
    EXPECT_FALSE(machine->FreeSpinChooseLayer->gameObject()->activeInHierarchy()) << "no pick left standing";
    // With no type chosen, the layout stays at the triggering result's own heights.
    EXPECT_TRUE(shown.Has(std::string(Machine::ShownWays) + ": free spins on reels 55555"));
}

}  // namespace
