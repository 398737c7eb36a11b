// VurivuzOdarazed (16) played through the real client against the local game server's real maths, stepped at 45
// frames per second: two hundred spins whose coins add up on both sides with the pick games the seed wins played
// to their end, and each pick's timeline from its spin: the bowl opens, the pop-up shows, every pick is answered
// in turn, the won pop-up shows the sequence's last tier and the award, and the coins reach the displays when it
// closes; "Spin" is ignored from the spin that won the pick until the won pop-up has closed.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "machines/pick/SlotMachineController_VurivuzOdarazed.h"
#include "platform/engine/objects/Transform.h"
#include "slots/engine/symbols/SymbolController.h"
#include "net/ClientBase.h"
#include "net/MachineServices.h"
#include "tests/machines/PickMachineTestSupport.h"

namespace {

constexpr int kCode = 16;
constexpr std::int32_t kBet = 100;
// The machine side's seed wins a pick with the twelfth spin, and more later.
constexpr std::uint64_t kSeed = 154;

// A face-down item at a pick's end plays its idle once and holds its first pose.
constexpr const char* FaceDownAtEnd = "daiji|";
using Machine = SlotMachineController_VurivuzOdarazed;

class MachineVurivuzOdarazedTest : public picktest::PickMachineServerTest {
protected:
    void SetUp() override {
        PickMachineServerTest::SetUp();
        StartServer(kSeed);
        ASSERT_NO_FATAL_FAILURE(DressShipped(kCode, FaceDownAtEnd));
    }
};

TEST_F(MachineVurivuzOdarazedTest, TwoHundredSpinsWithTheirPicksAddUpAndSpinIsIgnoredThroughEachPick) {
    ASSERT_NO_FATAL_FAILURE(LoadBundle(kCode));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    Listen({"Svr_ChipsUpdate"});
    Enter(kCode, kBet, 25);
    ASSERT_NE(dynamic_cast<Machine*>(machine), nullptr);
    const int picks = PlaysSpinsWithTheirPicks(200, kBet, Machine::PickItems);
    EXPECT_GE(picks, 1);
    RecordProperty("picks", picks);
}

// The server pays the last pick and its coin update is lost on the way (the answer still comes): the prize is
// awaited under the reply watchdog, whose lost-connection screen ends the pick without coins and without a won
// pop-up of an amount never received; the server has paid once.
TEST_F(MachineVurivuzOdarazedTest, APickWhosePrizeUpdateIsLostEndsOnTheLostScreenWithThePrizePaidOnce) {
    ASSERT_NO_FATAL_FAILURE(LoadBundle(kCode));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    Listen({"Svr_ChipsUpdate", "LoadingLoginLost"});
    Enter(kCode, kBet, 25);
    auto& flow = Pick().PickFlow;
    for (int spin = 0; spin < 100 && !flow.IsPending(); ++spin) ASSERT_TRUE(NextSpin()) << "spin " << spin;
    ASSERT_TRUE(flow.IsPending());
    auto* popup = flow.FlowParts.Pick.get();
    const auto picks = static_cast<std::int32_t>(machine->SpinRecord()->JackpotResultTypes->size());
    std::int32_t item = 0;
    for (; item < picks; ++item) {
        ASSERT_TRUE(StepUntil([&] { return popup->gameObject()->activeSelf() && popup->IsSelectEnable; }, 60.0));
        if (item == picks - 1) break;
        popup->SelectItem(item);
    }
    const std::int64_t before = ServerChips();
    const std::int64_t shown = ClientBase::JoinZoneResp_N->chips;
    const std::size_t updates = Count("Svr_ChipsUpdate");
    server->Script().LoseNext("updatechips");
    popup->SelectItem(item);
    ASSERT_TRUE(StepUntil([&] { return !popup->HasPicksLeft(); }));
    const std::int64_t prize = ServerChips() - before;
    EXPECT_GT(prize, 0) << "the server paid the last pick";

    EXPECT_TRUE(StepUntil([&] { return Count("LoadingLoginLost") > 0; }, ClientBase::ConnectLostDelaySet + 5.0));
    Frames(2);
    EXPECT_FALSE(flow.IsPending());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(flow.FlowParts.Won->gameObject()->activeSelf()) << "no amount shown that was not received";
    EXPECT_EQ(Count("Svr_ChipsUpdate"), updates);
    EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, shown);

    // Nothing is paid twice: the server keeps the one payment, and no more coins reach the screen; the new
    // login's zone reply (the reconnect) brings the server's balance.
    Frames(45 * 5);
    EXPECT_EQ(ServerChips(), before + prize);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), updates) << "the prize is not credited again on the screen";
}

TEST_F(MachineVurivuzOdarazedTest, ThePoolsFollowTheServerAndTheBetAndSymbols16And17DrawOnTop) {
    ASSERT_NO_FATAL_FAILURE(LoadBundle(kCode));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    Enter(kCode, kBet, 25);
    auto& m = dynamic_cast<Machine&>(Pick());
    // Every cell of 16 or 17 is followed among its siblings only by cells of 16 or 17.
    const auto onTop = [](const std::string& name) { return name == "16" || name == "17"; };
    for (const auto& [reel, cells] : m.Grid().CurReelSymbolListDic) {
        for (const auto& cell : cells) {
            if (!cell || !onTop(cell->SymbolSpriteName)) continue;
            engine::Transform* parent = cell->transform()->parent();
            bool after = false;
            for (int i = 0; i < parent->childCount(); ++i) {
                engine::Transform* child = parent->GetChild(i);
                if (child == cell->transform()) after = true;
                else if (after) {
                    const auto* other = child->gameObject()->GetComponent<SymbolController>();
                    EXPECT_TRUE(other == nullptr || onTop(other->SymbolSpriteName)) << "reel " << reel;
                }
            }
        }
    }
    // The first bet starts the ticker; the server's first answer shows at once.
    auto& pools = m.JackpotPools;
    ASSERT_TRUE(StepUntil([&] { return pools.HasLists(); }, 10.0));
    ASSERT_EQ(pools.Count(), 4u);
    const std::vector<double> first = *pools.LastJackpotList;
    EXPECT_EQ(first, *pools.CurrentJackpotList);
    EXPECT_GT(first[3], first[0]);
    // A bet of ten times the first option's shows the pools at rest ten times as large, at once.
    const auto& options = ClientBase::JoinRoomResp_N->bet_config->bet_option;
    ASSERT_GT(options.size(), 1u);
    const double ratio = static_cast<double>(options[1]->bet) / static_cast<double>(options[0]->bet);
    bet->BetIndex = 1;
    bet->Bet = options[1]->bet;
    Dispatcher::Dispatch("Bet", bet);
    Frames(1);
    EXPECT_FLOAT_EQ(pools.JackPotBetMultiple, ratio);
    for (std::size_t tier = 0; tier < 4; ++tier)
        EXPECT_NEAR((*pools.LastJackpotList)[tier], first[tier] * ratio, 1e-6 * first[tier] * ratio) << tier;
    // The same step again leaves the running ticker alone; a broadcast asks at once and its answer jumps.
    Dispatcher::Dispatch("Bet", bet);
    Frames(1);
    EXPECT_FALSE(pools.isJackPotRefreshNeed);
    Dispatcher::Dispatch("JackpotBroadcastMessage");
    ASSERT_TRUE(StepUntil([&] { return !pools.isJackPotRefreshNeed; }, 10.0));
    EXPECT_EQ(*pools.LastJackpotList, *pools.CurrentJackpotList);
    EXPECT_GE((*pools.LastJackpotList)[3], first[3] * ratio * 0.999);
}

}  // namespace
