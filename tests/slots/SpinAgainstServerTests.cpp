// One spin of the first machine against the local game server, which plays the same definition, stepped at 45 frames
// per second: the request goes out, the reels wait the first-stop delay, stop and land in order on the server's grid,
// and "SpinEnd" is followed by the server's coin update. The player's coins equal the bet.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/payloads/BetEventData.h"
#include "platform/engine/time/Time.h"
#include "tests/slots/MachineServerTestSupport.h"

namespace {

using SpinAgainstServerTest = slottest::MachineServerTest;

TEST_F(SpinAgainstServerTest, ASpinGoesOutAndTheReelsLandInOrderOnTheServersGrid) {
    // A fixed draw: the first spin of this seed wins no feature, so the spin ends without a pop-up to answer.
    game->Game().MachineSide().Seed(1);
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    client->RoomEnter_SlotId(1);
    ASSERT_TRUE(StepUntil([] { return ClientBase::JoinRoomResp_N != nullptr; }));

    auto* machine = BuildMachine();
    ASSERT_NE(machine->SpinRecord(), nullptr);

    auto bet = std::make_shared<BetEventData>();
    bet->BetIndex = 0;
    bet->Bet = 100;
    bet->Line = 20;
    Dispatcher::Dispatch("Bet", bet);
    Frames(1);
    ClientBase::JoinZoneResp_N->chips = 100;  // coins equal to the bet
    Listen({"SpinStart", "Svr_ChipsUpdate", "SpinStopEnable", "SpinEnd"});

    std::vector<long long> placed(5, -1), landed(5, -1);
    const long long start = engine::Time::frameCount();
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil(
        [&] {
            const long long frame = engine::Time::frameCount() - start;
            for (int r = 0; r < 5; ++r) {
                if (placed[r] < 0 && machine->Grid().CurReelStopDataCompleteIndex >= r) placed[r] = frame;
                if (landed[r] < 0 && machine->Grid().CurReelStopEffectCompleteIndex >= r) landed[r] = frame;
            }
            return Count("SpinEnd") > 0 && Count("Svr_ChipsUpdate") >= 2;
        },
        30.0));
    Frames(1);

    EXPECT_EQ(game->Named("spin").size(), 1u) << "one request";
    EXPECT_GE(static_cast<float>(placed[0]) * nettest::kFrame, 1.5f - nettest::kFrame) << "the first stop waits";
    for (int r = 1; r < 5; ++r) {
        EXPECT_GT(placed[r], placed[r - 1]) << r;
        EXPECT_GT(landed[r], landed[r - 1]) << r;
    }
    ASSERT_GE(events.size(), 5u);
    EXPECT_EQ(events[0], "SpinStart");
    EXPECT_EQ(events[1], "Svr_ChipsUpdate") << "the bet leaves the display at once";
    const auto end = std::find(events.begin(), events.end(), "SpinEnd");
    ASSERT_NE(end, events.end());
    EXPECT_LT(std::find(events.begin(), events.end(), "SpinStopEnable"), end);
    ASSERT_NE(end + 1, events.end());
    EXPECT_EQ(*(end + 1), "Svr_ChipsUpdate") << "then the server's coins";
    EXPECT_EQ(payloads[static_cast<std::size_t>(end + 1 - events.begin())],
              ClientBase::Svr_SpinEventData_N->Svr_ChipsUpdateEventData_N);

    const auto& grid = ClientBase::Svr_SpinEventData_N->SpinResp_N->element;
    ASSERT_EQ(grid.size(), 15u);
    const auto definition = SlotData::Read(bundle.text, "SlotMachine_1");
    ASSERT_NE(definition, nullptr);
    for (int reel = 0; reel < 5; ++reel) {
        const auto& cells = machine->Grid().CurReelSymbolResultListDic[reel];
        ASSERT_EQ(cells.size(), 3u) << reel;
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(cells[static_cast<std::size_t>(row)]->CurSymbolData->Id, grid[(2 - row) * 5 + reel]) << reel;
        EXPECT_NEAR(cells[0]->transform()->localPosition().y, (*definition->ReelsData->ReelData)[reel]->Y, 0.01f)
            << "landed on the reel's bottom row";
    }
    EXPECT_EQ(ClientBase::SlotMachineData_N->LastResultindex.value_or(std::vector<std::int32_t>{}).size(), 5u);
}

// A second entry in one test ends the machine entered first, as the way back to the lobby does: its controller is
// gone, and a press of Spin plays one spin, on the second machine alone.
TEST_F(SpinAgainstServerTest, ASecondEntryEndsTheFirstMachine) {
    game->Game().MachineSide().Seed(1);
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    ASSERT_NO_FATAL_FAILURE(Enter(1, 100, 20));
    const engine::Ref<SlotMachineController> first = machine;
    ASSERT_NO_FATAL_FAILURE(Enter(1, 100, 20));
    EXPECT_FALSE(first) << "the first controller still lives";
    EXPECT_EQ(LiveMachine(), machine);
    Listen({"SpinStart"});
    ASSERT_TRUE(Spin());
    EXPECT_EQ(Count("SpinStart"), 1);
    EXPECT_EQ(game->Named("spin").size(), 1u) << "one request";
}

}  // namespace
