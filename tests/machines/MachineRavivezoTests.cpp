// Ravivezo at 45 frames per second with scripted replies on its own definition: the server's coin values show on
// their pay symbols when the reels stop (reel 5 in the base game, a jackpot code there as its tier name, reels 1 to
// 5 in free spins) and are kept for the next visit; a wild big reel holds reels 1 to 5 while the big wild lays its
// sticky wilds one by one, top row first, and the reels then land them; the tenth free-spin trigger lights the last
// lamp and plays super free spins at the average bet, after which the lamps go out and the bet returns to its step.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/SuperFreeSpinBet.h"
#include "machines/wheel/SlotMachineController_Ravivezo.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/ScreenListener.h"
#include "slots/engine/SymbolController.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_Ravivezo;

class MachineRavivezoTest : public classictest::ClassicMachineTest {
protected:
    Machine* Built() {
        auto* built = BuildClassic<Machine>(80);
        built->JackpotPools.Ask = [] {};
        return built;
    }
    bool SpinThrough(const std::function<void(ProtoMessage::SpinResp&)>& reply, float seconds = 30.0f) {
        script.push_back(reply);
        const int ends = Count("SpinEnd");
        Dispatcher::Dispatch("Spin");
        return StepUntil([&] { return Count("SpinEnd") > ends; }, seconds);
    }
    static std::string Values(const std::string& text) { return std::string(Machine::ShownValues) + ": " + text; }
    static std::string BigWild(const std::string& text) { return std::string(Machine::ShownBigWild) + ": " + text; }
    // Whether a result cell carries a badge.
    static bool Badged(Machine& machine, std::int32_t reel, std::size_t rowFromBottom) {
        const auto& cells = machine.CurReelSymbolResultListDic[reel];
        if (rowFromBottom >= cells.size() || !cells[rowFromBottom]) return false;
        return cells[rowFromBottom]->SymbolIcon_GetChildren(Machine::LabelName) != nullptr;
    }

    // The bottom bar's answer to "BetSet" in place of the fixture's: "Bet" with the step, the line and any special
    // bet, the step's bet as the bar sets it.
    void BarAnswers() {
        const auto ignore = [](std::shared_ptr<IEventData>) -> Dispatcher::DispatchEventHandler::Result {
            return nullptr;
        };
        Dispatcher::Unregister("BetSet", Dispatcher::DispatchEventHandler(this, "bar:BetSet", ignore));
        Dispatcher::Register(
            "BetSet", Dispatcher::DispatchEventHandler(this, "bar:answers", [](std::shared_ptr<IEventData> data) {
                Dispatcher::Dispatch("Bet", data);
                return nullptr;
            }));
    }
    static std::string Super(const std::string& text) { return std::string(Machine::ShownSuper) + ": " + text; }

    slottest::ShownLines shown;
};

TEST_F(MachineRavivezoTest, TheServersValuesShowOnReelFivesPaySymbolsAndAreKept) {
    auto* machine = Built();
    ASSERT_TRUE(SpinThrough([](ProtoMessage::SpinResp& reply) {
        // Rows from the top: reel 5 shows 2 (top), 7, 6 (bottom); reel 3 a 2 with a value the base game hides.
        reply.element = {8, 9, 10, 2, 11, 2, 9, 10, 11, 12, 8, 7, 10, 11, 12, 7, 9, 6};
        reply.chip_mutiplier = {0, 0, 0, 5, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10};
    }));
    const std::int64_t spinBet = machine->SpinEventDataN->Bet;
    ASSERT_GT(spinBet, 0);
    EXPECT_TRUE(shown.Has(Values("reel 6 row 1 shows major"))) << "a 2 on reel 5 is the major";
    EXPECT_TRUE(shown.Has(Values("reel 6 row 3 shows " + NumberFormatter::Format(10 * spinBet, "N0"))));
    EXPECT_TRUE(Badged(*machine, 5, 2));
    EXPECT_TRUE(Badged(*machine, 5, 0));
    EXPECT_FALSE(Badged(*machine, 5, 1)) << "a plain symbol carries none";
    EXPECT_FALSE(Badged(*machine, 3, 2)) << "reels 1 to 4 show none in the base game";
    ASSERT_TRUE(ClientBase::SlotMachineData_N && ClientBase::SlotMachineData_N->LastResult_ServerData);
    EXPECT_EQ(ClientBase::SlotMachineData_N->LastResult_ServerData->at(17), 10);
    EXPECT_FALSE(std::any_of(shown.shown.begin(), shown.shown.end(), [](const std::string& line) {
        return line.find(" pays ") != std::string::npos;
    })) << "no value lay on a way of its symbol";

    // A six-reel way of 1 along the top row, a wild on reel 3: reel 5's 1 is paid, the 6 below it is not.
    ASSERT_TRUE(SpinThrough([](ProtoMessage::SpinResp& reply) {
        reply.element = {1, 1, 13, 1, 1, 1, 8, 9, 10, 11, 12, 6, 9, 10, 11, 12, 7, 8};
        reply.chip_mutiplier = {0, 0, 0, 0, 0, 40, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0};
    }));
    EXPECT_TRUE(shown.Has(
        Values("reel 6 row 1 pays " + NumberFormatter::Format(40 * spinBet, "N0") + " on a way of its symbol")));
    EXPECT_FALSE(shown.Has(
        Values("reel 6 row 2 pays " + NumberFormatter::Format(10 * spinBet, "N0") + " on a way of its symbol")));
}

TEST_F(MachineRavivezoTest, AWildBigReelHoldsTheOtherReelsWhileItsStickyWildsAreLaid) {
    auto* machine = Built();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        // Reel 0: two big wilds and a wild; sticky wilds on reel 3 (top and middle) and reel 5 (bottom).
        reply.element = {15, 8, 9, 15, 10, 11, 15, 9, 10, 15, 11, 12, 13, 10, 11, 12, 12, 15};
    });
    Dispatcher::Dispatch("Spin");
    bool held = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            held |= machine->GodFeature_IsProcess && !machine->GodFeature_IsProcessComplete &&
                    machine->CurReelStopDataCompleteIndex == 0;
            return Count("SpinEnd") > 0;
        },
        30.0f));
    EXPECT_TRUE(held) << "reels 1 to 5 wait for the routine";
    EXPECT_EQ(machine->WID_0_Count, 3) << "two big wilds and a wild";
    const std::vector<std::string> order = {
        BigWild("reel 1 fills with the big wild"), BigWild("a sticky wild lands on reel 4 row 1"),
        BigWild("a sticky wild lands on reel 4 row 2"), BigWild("a sticky wild lands on reel 6 row 3")};
    auto at = shown.shown.begin();
    for (const auto& line : order) {
        at = std::find(at, shown.shown.end(), line);
        ASSERT_NE(at, shown.shown.end()) << line;
    }
    // The reels landed the wilds the server laid.
    EXPECT_EQ(machine->CurReelSymbolResultListDic[3][2]->CurSymbolData->Id, Machine::WID_0);

    // The next spin without a wild big reel runs no routine.
    ASSERT_TRUE(SpinThrough([](ProtoMessage::SpinResp& reply) {
        reply.element = {15, 8, 9, 15, 10, 11, 7, 9, 10, 15, 11, 12, 13, 10, 11, 12, 12, 15};
    }));
    EXPECT_FALSE(machine->GodFeature_IsProcess);
}

TEST_F(MachineRavivezoTest, TheTenthTriggerPlaysSuperFreeSpinsAtTheAverageBetThenTheLampsGoOutAndTheBetReturns) {
    room->free_spin_count = 9;
    auto* machine = Built();
    BarAnswers();
    EXPECT_TRUE(shown.Has(Super("9 of 10 lamps lit")));
    auto step = std::make_shared<BetEventData>();
    step->BetIndex = 1;
    step->Line = 25;
    Dispatcher::Dispatch("Bet", step);
    Step();
    ASSERT_EQ(machine->Bet, 50);
    const SpinEventData& spin = *machine->SpinEventDataN;
    // The trigger: its reply gives no count (the client's own increment stands) and the average bet 75.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {14, 8, 9, 14, 10, 11, 7, 14, 10, 12, 11, 12, 13, 10, 11, 12, 12, 8};
        reply.free_spin_num = 2;
        reply.feature_mode = 2;
        reply.average_bet = 75;
    });
    // Two super free spins, the first with a value on reel 2.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {8, 9, 10, 2, 11, 12, 9, 10, 11, 12, 8, 7, 10, 11, 12, 7, 9, 6};
        reply.chip_mutiplier = {0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return spin.IsFreeSpinning; }, 30.0f));
    EXPECT_EQ(room->free_spin_count, 10);
    EXPECT_TRUE(spin.IsSuperFreeSpin);
    EXPECT_TRUE(shown.Has(Super("lamp 10 of 10 lights; super free spins are won")));
    ASSERT_TRUE(ClientBase::SlotMachineData_N);
    EXPECT_EQ(ClientBase::SlotMachineData_N->LastBetindex_PreAverage, 1);
    EXPECT_EQ(machine->Bet, 75) << "the average bet";
    EXPECT_EQ(machine->BetMultiplier, 75 / 50);
    EXPECT_EQ(machine->ValueBet(), 75);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") >= 2; }, 30.0f));
    EXPECT_TRUE(shown.Has(Values("reel 4 row 1 shows " + NumberFormatter::Format(4 * 75, "N0"))));

    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") == 1; }, 60.0f));
    EXPECT_FALSE(spin.IsSuperFreeSpin);
    EXPECT_EQ(room->free_spin_count, 0);
    EXPECT_EQ(spin.AverageBet, 0);
    EXPECT_EQ(ClientBase::SlotMachineData_N->LastBetindex_PreAverage, -1);
    EXPECT_EQ(machine->Bet, 50) << "back at the step before the trigger";
    EXPECT_TRUE(shown.Has(Super("0 of 10 lamps lit")));
}

TEST_F(MachineRavivezoTest, TheCountAndTheRoomDecideWhetherFreeSpinsAreSuper) {
    struct Case {
        const char* what;
        std::int32_t roomCount, replyCount, roomMode;
        bool super;
        std::int32_t countAfter;
    };
    const std::vector<Case> cases = {
        {"the ninth trigger is ordinary", 8, 0, 0, false, 9},
        {"the server's 20 is super", 3, 20, 0, true, 20},
        {"a room of mode 2 is super", 4, 0, 2, true, 5},
    };
    auto* machine = Built();
    for (const auto& c : cases) {
        room->free_spin_count = c.roomCount;
        room->feature_mode = c.roomMode;
        machine->SpinEventDataN->IsSuperFreeSpin = false;
        ProtoMessage::SpinResp reply;
        reply.element.assign(18, 8);
        reply.free_spin_num = 2;
        reply.free_spin_count = c.replyCount;
        machine->ApplySpinFeatures(reply);
        EXPECT_EQ(machine->SpinEventDataN->IsSuperFreeSpin, c.super) << c.what;
        EXPECT_EQ(room->free_spin_count, c.countAfter) << c.what;
    }
}

}  // namespace
