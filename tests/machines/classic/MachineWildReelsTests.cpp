// ZuravadaDadide, zirid888 and ridur88 at 45 frames per second with scripted replies on their own definitions: the
// wild-reel patterns with their texts and delays and the start pop-up 3 s after a trigger; the free-spin type count
// taken from the definition and the multiplier badge of a free spin; zirid888's cells carrying its cover rule; a
// retrigger that queues a feature instead of adding spins, and a room reply that resumes a queued feature.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "machines/classic/SlotMachineController_ZuravadaDadide.h"
#include "machines/classic/SlotMachineController_ridur88.h"
#include "machines/classic/SlotMachineController_zirid888.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/symbols/SymbolController.h"
#include "tests/machines/ClassicMachineTestSupport.h"

namespace {

using slottest::Pay;

// Five reels of three rows written top row first, reel by reel: symbol 5 but where given; `wildReels` names the reels
// whose whole column is the wild (1).
std::vector<std::int32_t> Grid(std::vector<int> wildReels, std::vector<std::pair<int, int>> cells = {}) {
    // A cell's index is reel + 5 * row, so wildReels {2, 3} sets cells 2, 7, 12 and 3, 8, 13 to
    // the wild and leaves the other nine at 5.
    std::vector<std::int32_t> grid(15, 5);
    for (int reel : wildReels) {
        for (int row = 0; row < 3; ++row) grid[static_cast<std::size_t>(reel + 5 * row)] = 1;
    }
    // Single cells go in after the wild columns, so a cell on a wild reel overrides the wild
    // there. Indexes are not checked and must stay within 0 to 14.
    for (const auto& [cell, id] : cells) grid[static_cast<std::size_t>(cell)] = id;
    return grid;
}

class WildReelsTest : public classictest::ClassicMachineTest {};

TEST_F(WildReelsTest, ThePatternOfTheMiddleReelsGivesItsMultiplier) {
    // The pattern has one character for each of reels 1, 2 and 3 counted from 0, with 1 for a wild
    // reel. Two wilds pay only when adjacent, which is why "101" is listed with 0.
    const std::pair<const char*, int> cases[] = {{"111", 3}, {"110", 2}, {"011", 2},
                                                 {"101", 0}, {"010", 0}, {"000", 0}};
    for (const auto& [pattern, multiplier] : cases) {
        // A pattern without a multiplier may come back empty; value_or(0) lets one table hold both
        // kinds.
        EXPECT_EQ(SlotMachineController_ZuravadaDadide::PatternMultiplier(pattern).value_or(0), multiplier) << pattern;
    }
    // Reels 2 and 3 are the last two of the three middle reels, hence "011" below.
    script.push_back([](ProtoMessage::SpinResp& r) { r.element = Grid({2, 3}); });
    auto* machine = BuildClassic<SlotMachineController_ZuravadaDadide>(10);
    Land();
    EXPECT_EQ(machine->WildPattern(), "011");
}

TEST_F(WildReelsTest, TwoAdjacentWildReelsShowTwoInTheWinTextWhichWaitsForTheWildEffect) {
    // Line 3 (the bottom row) pays 50 units of symbol 5 at a bet multiplier of 1.
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = Grid({2, 3});
        r.line_pay = {Pay(2, 5, 50)};
        r.win_sum = 200;
    });
    BuildClassic<SlotMachineController_ZuravadaDadide>(10);
    const auto landed = Land();
    ASSERT_TRUE(StepUntil([&] { return !LineTips().empty(); }, 10.0f));
    EXPECT_EQ(LineTips().front(), "line:5:50 (x2) = 100 (line 3)");
    // The scene's frames run parallel to its log: the position of the first line tip in the log
    // picks the frame it was shown in.
    const auto shownAt = scene.frames[static_cast<std::size_t>(
        std::find(scene.log.begin(), scene.log.end(), LineTips().front()) - scene.log.begin())];
    // 0.6 s at 45 frames per second is 27 frames. The count starts at the landing, so this is a
    // lower bound only.
    EXPECT_GE(shownAt - landed, 27) << "0.6 s after the group presentation starts";
}

TEST_F(WildReelsTest, WithoutWildReelsTheTextHasNoPatternPart) {
    script.push_back([](ProtoMessage::SpinResp& r) {
        // Wild reels 1 and 3 give "101": two wilds, but with the middle reel between them, so the
        // text shows the bare pay.
        r.element = Grid({1, 3});
        r.line_pay = {Pay(2, 5, 50)};
        r.win_sum = 200;
    });
    BuildClassic<SlotMachineController_ZuravadaDadide>(10);
    Land();
    ASSERT_TRUE(StepUntil([&] { return !LineTips().empty(); }, 10.0f));
    EXPECT_EQ(LineTips().front(), "line:5:50 (line 3)") << "\"101\" has no multiplier";
}

TEST_F(WildReelsTest, TheStartPopUpOfTriggeredFreeSpinsOpensThreeSecondsAfterTheTrigger) {
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = Grid({}, {{0, 2}, {1, 2}, {2, 2}});
        r.free_spin_num = 10;
    });
    BuildClassic<SlotMachineController_ZuravadaDadide>(10);
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStart") == 1; }, 20.0f));
    // StepUntil has just seen SpinFreeStart, so this frame is the trigger's. 3 s are 135 frames,
    // and 132 to 138 pass.
    const auto triggered = engine::Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStartStartTip") == 1; }, 10.0f));
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - triggered), 3.0 * 45.0, 3.0);
}

TEST_F(WildReelsTest, Zirid888TakesTheChosenTypesCountFromTheDefinition) {
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = Grid({}, {{0, 2}, {1, 2}, {2, 2}});
        r.free_spin_num = 10;
    });
    scene.startShows = true;
    auto* machine = BuildClassic<SlotMachineController_zirid888>(12);
    for (int i = 0; i < 5; ++i) {
        auto* button = engine::GameObject::Create("Type")->AddComponent<engine::RectTransform>();
        // The two lists are filled together and share their index; type n is the button at n - 1.
        machine->TypeSelectBtnsRect.push_back(button);
        machine->TypeSelectBtnsPos.push_back(engine::Vector2(100.0f * static_cast<float>(i), 0.0f));
    }
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStartStartTip") == 1; }, 20.0f));
    Step();
    // The chosen type has to be in the record before the event goes out, because the record is the
    // event's payload.
    machine->SpinRecord()->FreeSpinType = 3;
    Dispatcher::Dispatch("SpinFreeStartEndTip", machine->SpinRecord());
    Step();
    // The reply awarded 10, but type 3 has 15 in the definition. The count and the sum are both
    // replaced; adding would give 25.
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, 15);
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCountSum, 15);
    EXPECT_EQ(machine->SpinRecord()->InFreeSpinType, 3);
    EXPECT_FALSE(machine->SpinRecord()->IsFreeSpinning) << "the choice shows for 1.2 s first";
    EXPECT_FALSE(machine->TypeSelectBtnsRect[0]->gameObject()->activeSelf());
    // Index 2 is the chosen type 3, the button that stays visible while the choice is shown.
    EXPECT_TRUE(machine->TypeSelectBtnsRect[2]->gameObject()->activeSelf());
    // The first SpinStart was the paid spin, the second is the first free spin.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 2; }, 5.0f));
    EXPECT_TRUE(machine->SpinRecord()->IsFreeSpinning);
}

TEST_F(WildReelsTest, Zirid888sCellsCoverByReelAsItsDefinitionSays) {
    auto* machine = BuildClassic<SlotMachineController_zirid888>(12);
    std::size_t cells = 0;
    for (const auto& [reel, list] : machine->Grid().CurReelSymbolListDic) {
        for (const auto& cell : list) {
            ASSERT_NE(cell->Traits, nullptr);
            EXPECT_EQ(cell->Traits->Cover, slotdef::CoverRule::ByReel);
            ++cells;
        }
    }
    // Without this count the test would pass on a machine whose cell lists are empty.
    EXPECT_GT(cells, 0u);
}

TEST_F(WildReelsTest, Ridur88QueuesAFeatureForARetriggerAndReopensTheDialogInsteadOfTheEndPopUp) {
    // The room is filled before the build, as the machine resumes the series from it: the one spin
    // left starts without the test dispatching "Spin", and the scripted reply makes it a
    // retrigger.
    room->left_free_spin_number = 1;
    room->feature_mode = 2;
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = Grid({}, {{0, 2}, {1, 2}, {2, 2}});
        r.free_spin_num = 8;
    });
    auto* machine = BuildClassic<SlotMachineController_ridur88>(11);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 1; }));
    EXPECT_EQ(machine->SpinFeatureCount, 0);
    LandQueued();
    ASSERT_TRUE(StepUntil([&] { return machine->SpinFeatureCount == 1; }, 20.0f));
    // The 8 spins of the reply become one queued feature, so the count stays at 0 after the last
    // spin.
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, 0) << "a retrigger adds no spins";
    // Start tips may have been counted already, so the wait is for one more than now.
    const int tips = Count("SpinFreeStartStartTip");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStartStartTip") > tips; }, 20.0f));
    EXPECT_EQ(Count("SpinFreeEndStartTip"), 0);
}

TEST_F(WildReelsTest, Ridur88ResumesAQueuedFeatureFromTheRoomReply) {
    // No spins are left, so the free-spin state comes from the feature fields alone. The list has
    // two entries, while the machine counts 1 after the build; the type is feature_mode's 2.
    room->left_free_spin_number = 0;
    room->feature_mode = 2;
    room->forest_free_game_types = {0, 0};
    auto* machine = BuildClassic<SlotMachineController_ridur88>(11);
    EXPECT_EQ(machine->SpinFeatureCount, 1);
    EXPECT_TRUE(machine->SpinRecord()->IsFreeSpin);
    EXPECT_EQ(machine->SpinRecord()->InFreeSpinType, 2);
}

}  // namespace
