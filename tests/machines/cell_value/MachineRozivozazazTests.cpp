// Rozivozazaz at 45 frames per second with scripted replies on its own definition: the line jackpots queued by
// their win lines and presented one by one in the reply's order (each pop-up with its jackpot, a coin update per
// close from the balance without the spin's jackpots, the count badge from the second, "Spin" ignored meanwhile),
// the free-spin turn laid on the free-spin strips only, and the server's fire tags on reel 5.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/JackpotBroadcastEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "machines/cell_value/SlotMachineController_Rozivozazaz.h"
#include "machines/kit/jackpot/JackpotWonPopup.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "platform/engine/time/Time.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/machines/LineJackpotTestSupport.h"

namespace {

using Machine = SlotMachineController_Rozivozazaz;
using Rules = slotdef::Rules_Rozivozazaz;

using linejackpottest::Jackpot;
using linejackpottest::Pay;

using MachineRozivozazazTest = linejackpottest::LineJackpotMachineTest<Machine, 85>;

TEST(RozivozazazRulesTest, FireGroupsAndChancesFollowTheBetStep) {
    const struct {
        std::int32_t bet;
        int group;
    } cases[] = {{0, 0}, {1, 1}, {4, 1}, {7, 1}, {2, 2}, {5, 2}, {8, 2}, {3, 3}, {6, 3}, {9, 3}, {12, -1}};
    for (const auto& c : cases) EXPECT_EQ(Rules::FireGroupOf(c.bet), c.group) << "bet step " << c.bet;
    const auto& top = Rules::FireGroups[3];
    EXPECT_FLOAT_EQ(Rules::FireChance(top, Rules::WildId, false), 0.5f);
    EXPECT_FLOAT_EQ(Rules::FireChance(top, 4, false), 0.75f);
    EXPECT_FLOAT_EQ(Rules::FireChance(top, Rules::ScatterId, false), 0.0f);
    EXPECT_FLOAT_EQ(Rules::FireChance(Rules::FireGroups[0], 4, true), 0.0f) << "free spins tag wilds only";
    EXPECT_FLOAT_EQ(Rules::FireChance(Rules::FireGroups[0], Rules::WildId, true), 0.15f);
    // Reel 5's cells from the bottom row up, in the server's numbering.
    EXPECT_EQ(Rules::FireCell(0), 19);
    EXPECT_EQ(Rules::FireCell(3), 4);
}

TEST_F(MachineRozivozazazTest, LineJackpotsQueueByTheirLinesAndPayOneByOneInTheRepliesOrder) {
    auto* machine = Built();
    ASSERT_TRUE(machine->JackpotPopup_N);
    // Row 2 (line 1, index 0) shows five 1s and the top row (line 3, index 2) five 2s; the grand is listed first
    // but its line comes second in the reply's line wins, and a jackpot on a line that won nothing is never shown.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 3};
        reply.line_pay = {Pay(1, 500, 0), Pay(2, 400, 2)};
        reply.jackpot_result = {Jackpot(0, 9000, 3), Jackpot(3, 700, 1), Jackpot(2, 50, 9)};
        reply.win_sum = 900;
        reply.fire_indexes = {9, 4};
    });
    const std::int64_t coins = ClientBase::JoinZoneResp_N->chips;
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinningEnd; }, 20.0f));
    LandQueued();
    EXPECT_TRUE(machine->SpinRecord()->IsGotJackpotResult);
    // The spin's stored coin update, shown again where a series ends, has the balance before the jackpots.
    const auto spinCoins = classictest::StoredSpinCoins(coins - 9000 - 50 - 700);
    // The first tick after the stop has taken line 1's group; line 3's waits.
    EXPECT_EQ(machine->JackpotLines.CurrentLine(), 1);
    ASSERT_EQ(machine->JackpotLines.Queued().size(), 1u);
    EXPECT_EQ(machine->JackpotLines.Queued()[0].first, 3);
    // The coins shown later: the jackpot being shown and the one queued (line 9's is shown by none).
    EXPECT_EQ(machine->Recorded.CoinsShownLater, 700 + 9000);
    ASSERT_TRUE(StepUntil([&] { return !BottomBar().empty(); }, 0.1f));
    EXPECT_EQ(BottomBar(), std::vector<bool>{false}) << "a frame after the spin's end";
    // The server's tags: the top two visible cells of reel 5.
    const auto& reel5 = machine->Grid().CurReelSymbolResultListDic[Rules::FireReel];
    EXPECT_TRUE(reel5[3]->TagIcon && reel5[2]->TagIcon);
    EXPECT_FALSE(reel5[1]->TagIcon || reel5[0]->TagIcon);

    JackpotWonPopup& popup = *machine->JackpotPopup_N;
    ASSERT_TRUE(StepUntil([&] { return popup.gameObject()->activeSelf(); }, 10.0f));
    EXPECT_EQ(machine->JackpotLines.CurrentLine(), 1);
    EXPECT_EQ(popup.Type, 3);
    EXPECT_EQ(popup.Value, 700);
    // A spin asked for while the jackpot shows is ignored.
    Dispatcher::Dispatch("Spin");
    Step();
    EXPECT_FALSE(machine->SpinRecord()->IsSpinning);
    EXPECT_FALSE(machine->TipJackpotGot_Count_Container_N->activeSelf()) << "no badge for the first jackpot";

    const int updates = Count("Svr_ChipsUpdate");
    ASSERT_TRUE(StepUntil([&] { return Count(JackpotWonPopup::ClosedEvent) == 1; }, 30.0f));
    ASSERT_EQ(Count("Svr_ChipsUpdate"), updates + 1);
    auto update = Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate");
    EXPECT_EQ(update->UpdateChipsResp_N->command, "rozivoZazazJackpot");
    EXPECT_EQ(update->UpdateChipsResp_N->changeChips, 700);
    // From the balance without every jackpot of the spin (line 9's, shown by none, stays out).
    EXPECT_EQ(update->UpdateChipsResp_N->finalChips, coins - 9000 - 50 - 700 + 700);
    EXPECT_TRUE(update->IsAmountAddEffect);
    EXPECT_EQ(machine->Recorded.CoinsShownLater, 9000) << "the first close paid its jackpot";

    ASSERT_TRUE(StepUntil([&] { return popup.gameObject()->activeSelf(); }, 10.0f));
    EXPECT_EQ(machine->JackpotLines.CurrentLine(), 3);
    EXPECT_EQ(popup.Type, 0);
    EXPECT_EQ(popup.Value, 9000);
    ASSERT_TRUE(StepUntil([&] { return machine->TipJackpotGot_Count_Container_N->activeSelf(); }, 2.0f));
    EXPECT_EQ(machine->TipJackpotGot_Count_Tex_N->text, "x2");

    ASSERT_TRUE(StepUntil([&] { return Count(JackpotWonPopup::ClosedEvent) == 2; }, 30.0f));
    update = Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate");
    EXPECT_EQ(update->UpdateChipsResp_N->changeChips, 9000);
    EXPECT_EQ(update->UpdateChipsResp_N->finalChips, coins - 50);
    EXPECT_EQ(ClientBase::Svr_SpinEventData_N->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->finalChips, coins - 50)
        << "the stored spin's update takes the last jackpot's balance";
    EXPECT_EQ(spinCoins->UpdateChipsResp_N->finalChips, coins - 9000 - 50 - 700) << "the reply as received";
    EXPECT_FALSE(machine->SpinRecord()->IsGotJackpotResult);
    EXPECT_EQ(machine->Recorded.CoinsShownLater, 0);
    ASSERT_TRUE(StepUntil([&] { return !machine->TipJackpotGot_Count_N->activeSelf(); }, 1.0f)) << "the badge slides out";
    EXPECT_EQ(BottomBar(), (std::vector<bool>{false, true}));
}

TEST_F(MachineRozivozazazTest, JackpotsOnNoWinLineHoldNothing) {
    auto* machine = Built();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 3};
        reply.line_pay = {Pay(1, 500, 0)};
        reply.jackpot_result = {Jackpot(3, 700, 5)};
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinningEnd; }, 20.0f));
    LandQueued();
    EXPECT_FALSE(machine->SpinRecord()->IsGotJackpotResult);
    EXPECT_TRUE(machine->JackpotLines.Queued().empty());
}

TEST_F(MachineRozivozazazTest, ABroadcastRefreshesThePoolsAndHoldsOffTheNextForASecond) {
    auto* machine = Built();
    int asks = 0;
    machine->JackpotPools.Ask = [&asks] { ++asks; };
    const auto broadcast = [] {
        Dispatcher::Dispatch(NetEvents::JackpotBroadcastMessage, std::make_shared<JackpotBroadcastEventData>());
    };
    broadcast();
    broadcast();
    Step();
    EXPECT_EQ(asks, 1);
    EXPECT_TRUE(machine->JackpotBroadcast_N);
    ASSERT_TRUE(StepUntil([&] { return machine->JackpotDelay <= 0.0f; }, 1.5f));
    broadcast();
    Step();
    EXPECT_EQ(asks, 2);
}

TEST_F(MachineRozivozazazTest, InFreeSpinsNoAnticipationStartsOnceReelFourHasStopped) {
    auto* machine = Built();
    // Scatters on reels 1 and 4: in the base game reel 5 waits for the anticipation.
    const auto scattersOnOneAndFour = [](ProtoMessage::SpinResp& reply) {
        reply.element = {12, 1, 2, 12, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2, 3, 4, 5, 6, 7};
    };
    const auto reelFiveWaits = [&] {
        EXPECT_TRUE(StepUntil([&] { return machine->Grid().CurReelStopCompleteIndex >= 3; }, 20.0f));
        const long long fourth = engine::Time::frameCount();
        EXPECT_TRUE(StepUntil([&] { return machine->Grid().CurReelStopCompleteIndex >= 4; }, 20.0f));
        return static_cast<double>(engine::Time::frameCount() - fourth) / 45.0;
    };
    script.push_back(scattersOnOneAndFour);
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {12, 1, 2, 3, 12, 4, 5, 6, 7, 8, 9, 10, 12, 1, 2, 3, 4, 5, 6, 7};
        reply.free_spin_num = 8;
    });
    script.push_back(scattersOnOneAndFour);
    Dispatcher::Dispatch("Spin");
    const double base = reelFiveWaits();
    EXPECT_GE(base, machine->Grid().ReelStopFastDelaySet) << "the base game's anticipation";
    LandQueued();
    ASSERT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsSpinning; }, 5.0f));
    Land();
    // The first free spin.
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpin && machine->SpinRecord()->IsSpinning; },
                          30.0f));
    EXPECT_LT(reelFiveWaits(), 0.5);
}

TEST_F(MachineRozivozazazTest, TheFreeSpinTurnIsLaidOnTheFreeSpinStripsOnly) {
    auto* machine = Built();
    const auto ids = [](const SlotMachineController::SymbolList* strip) {
        std::vector<std::int32_t> out;
        if (strip != nullptr) {
            for (const auto& symbol : *strip) out.push_back(symbol ? symbol->Id : -1);
        }
        return out;
    };
    const auto count = [](const std::vector<std::int32_t>& strip, std::int32_t id) {
        return std::count(strip.begin(), strip.end(), id);
    };
    std::vector<std::vector<std::int32_t>> free, base;
    for (int reel = 0; reel < Rules::Reels; ++reel) {
        free.push_back(ids(machine->FreeStrip(reel)));
        base.push_back(ids(&machine->Grid().CurReelSymbolDataListDic[reel]));
        EXPECT_EQ(count(base.back(), Rules::PlaceholderId), 0) << "reel " << reel;
    }
    ProtoMessage::RozivoZazazRandomInfo turn;
    turn.wild_strip = 2;
    turn.random_element = 5;

    // Outside free spins the turn waits.
    machine->RozivoZazazRandomInfoNext = turn;
    machine->SpinStartIntial_ReelIntrude();
    EXPECT_EQ(ids(machine->FreeStrip(2)), free[2]);
    EXPECT_TRUE(machine->RozivoZazazRandomInfoNext);

    machine->SpinRecord()->IsFreeSpin = true;
    machine->SpinStartIntial_ReelIntrude();
    EXPECT_FALSE(machine->RozivoZazazRandomInfoNext);
    ASSERT_TRUE(machine->RozivoZazazRandomInfoCurrent);
    for (int reel = 0; reel < Rules::Reels; ++reel) {
        const auto turned = ids(machine->FreeStrip(reel));
        ASSERT_EQ(turned.size(), free[static_cast<std::size_t>(reel)].size());
        for (std::size_t at = 0; at < turned.size(); ++at) {
            const std::int32_t was = free[static_cast<std::size_t>(reel)][at];
            const std::int32_t expected =
                was != Rules::PlaceholderId ? was : Rules::PlaceholderAs(reel, turn.wild_strip, turn.random_element);
            EXPECT_EQ(turned[at], expected) << "reel " << reel << " at " << at;
        }
        EXPECT_EQ(ids(&machine->Grid().CurReelSymbolDataListDic[reel]), base[static_cast<std::size_t>(reel)]);
    }
    EXPECT_GT(count(free[2], Rules::PlaceholderId), 0) << "the definition's free strips carry placeholders";

    // The series' end drops the turn and puts the placeholders back for the next series.
    machine->SpinRecord()->IsFreeSpin = false;
    machine->OnFreeSpinEndEndTip(machine->SpinRecord());
    EXPECT_FALSE(machine->RozivoZazazRandomInfoCurrent);
    for (int reel = 0; reel < Rules::Reels; ++reel)
        EXPECT_EQ(ids(machine->FreeStrip(reel)), free[static_cast<std::size_t>(reel)]) << "reel " << reel;
}

}  // namespace
