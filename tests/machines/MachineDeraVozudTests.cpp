// DeraVozud (55) played through the real client against the local game server's real maths, stepped at 45 frames
// per second: two hundred spins whose coins add up on both sides with the pick games the seed wins played to their
// end ("Spin" ignored from the spin that won a pick until its won pop-up has closed), and the won pop-up opening
// 3 s of real time after an award with the sequence's last tier, and a wild copy holding its spin's end.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "machines/pick/SlotMachineController_DeraVozud.h"
#include "net/NetEvents.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/Rules_DeraVozud.h"
#include "tests/machines/PickMachineTestSupport.h"

namespace {

constexpr int kCode = 55;
constexpr std::int32_t kBet = 100;
// The machine side's seed wins a pick with the twelfth spin.
constexpr std::uint64_t kSeed = 154;
constexpr double kFps = 45.0;

using Machine = SlotMachineController_DeraVozud;

class MachineDeraVozudTest : public picktest::PickMachineServerTest {
protected:
    void SetUp() override {
        PickMachineServerTest::SetUp();
        StartServer(kSeed);
        ASSERT_NO_FATAL_FAILURE(DressShipped(kCode, "daiji|"));
        ASSERT_NO_FATAL_FAILURE(LoadBundle(kCode));
        ASSERT_NO_FATAL_FAILURE(GuestLogin());
    }
};

TEST_F(MachineDeraVozudTest, TwoHundredSpinsWithTheirPicksAddUpAndSpinIsIgnoredThroughEachPick) {
    Listen({"Svr_ChipsUpdate"});
    Enter(kCode, kBet, 40);
    ASSERT_NE(dynamic_cast<Machine*>(machine), nullptr);
    const int picks = PlaysSpinsWithTheirPicks(200, kBet, Machine::PickItems);
    EXPECT_GE(picks, 1);
    RecordProperty("picks", picks);
}

// A scripted award (the pick's coin update as the client router hands it on) while the pick pop-up is open.
TEST_F(MachineDeraVozudTest, AScriptedAwardOpensTheWonPopupThreeSecondsLaterWithTheLastListedTier) {
    Enter(kCode, kBet, 40);
    auto& flow = Pick().PickFlow;
    for (int spin = 0; spin < 100 && !flow.IsPending(); ++spin) ASSERT_TRUE(NextSpin()) << "spin " << spin;
    ASSERT_TRUE(flow.IsPending());
    auto* popup = flow.FlowParts.Pick.get();
    auto* won = flow.FlowParts.Won.get();
    ASSERT_TRUE(StepUntil([&] { return popup->gameObject()->activeSelf(); }, 60.0));
    const auto types = *machine->SpinEventDataN->JackpotResultTypes;
    auto award = std::make_shared<Svr_JackpotBonusEventData>();
    award->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
    award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
    award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips = 4321;
    Dispatcher::Dispatch(NetEvents::Svr_JackpotBonusCollect, award);
    int frames = 0;
    for (; frames < 10 * static_cast<int>(kFps) && !won->gameObject()->activeSelf(); ++frames) Frames(1);
    ASSERT_TRUE(won->gameObject()->activeSelf());
    EXPECT_NEAR(frames / kFps, Machine::AwardSeconds, 2.0 / kFps);
    EXPECT_EQ(won->Type, types.back());
    EXPECT_EQ(won->Value, 4321);
    won->JackpotValueToTar();
    EXPECT_TRUE(StepUntil([&] { return !flow.IsPending(); }, 10.0));
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

// The seed's second spin lands a wild in reel 1's lower block under a plain cell of its upper block: the copy plays
// on the upper cell, which the reply shows wild, and the spin ends only once the copy is over.
TEST_F(MachineDeraVozudTest, AWildCopyIntoTheUpperBlockHoldsTheSpinsEndUntilItIsOver) {
    Listen({"SpinEnd"});
    Enter(kCode, kBet, 40);
    auto& m = dynamic_cast<Machine&>(Pick());
    ASSERT_TRUE(NextSpin());
    const auto before = ClientBase::Svr_SpinEventData_N->SpinResp_N;
    const auto ends = Count("SpinEnd");
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return ClientBase::Svr_SpinEventData_N->SpinResp_N != before; }));
    Dispatcher::Dispatch("SpinStop");
    int frame = 0, copyFrom = -1, endAt = -1;
    for (; frame < 20 * static_cast<int>(kFps) && endAt < 0; ++frame) {
        Frames(1);
        if (copyFrom < 0 && m.ReelEffectFlags[0]) copyFrom = frame;
        if (Count("SpinEnd") > ends) endAt = frame;
    }
    ASSERT_GE(copyFrom, 0) << "a copy ran on reel 1";
    ASSERT_GE(endAt, 0);
    EXPECT_GE((endAt - copyFrom) / kFps, Machine::CopySeconds - 1.0 / kFps);
    EXPECT_FALSE(m.HoldsSpinEnd());
    // Reel 1, top row (row 3 from the bottom): landed plain, shown wild.
    const auto& landed = m.CurReelSymbolResultDataExtraDic[0];
    const auto& shown = m.CurReelSymbolResultDataListDic[0];
    ASSERT_GE(landed.size(), 4u);
    ASSERT_GE(shown.size(), 4u);
    EXPECT_NE(landed[3]->Id, slotdef::Rules_DeraVozud::WildSymbol);
    EXPECT_EQ(shown[3]->Id, slotdef::Rules_DeraVozud::WildSymbol);
    EXPECT_EQ(landed[1]->Id, slotdef::Rules_DeraVozud::WildSymbol);
}

}  // namespace
