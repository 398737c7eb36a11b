// Ravivezo at 45 frames per second with scripted replies on its own definition: the server's coin values show on
// their pay symbols when the reels stop (reel 5 in the base game, a jackpot code there as its tier name, reels 1 to
// 5 in free spins) and are kept for the next visit; a wild big reel holds reels 1 to 5 while the big wild lays its
// sticky wilds one by one, top row first, and the reels then land them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/text/NumberFormatter.h"
#include "machines/wheel/SlotMachineController_Ravivezo.h"
#include "net/ClientBase.h"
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
    EXPECT_FALSE(std::any_of(shown.shown.begin(), shown.shown.end(),
                             [](const std::string& line) { return line.find(" pays ") != std::string::npos; }))
        << "no value lay on a way of its symbol";

    // A six-reel way of 1 along the top row, a wild on reel 3: reel 5's 1 is paid, the 6 below it is not.
    ASSERT_TRUE(SpinThrough([](ProtoMessage::SpinResp& reply) {
        reply.element = {1, 1, 13, 1, 1, 1, 8, 9, 10, 11, 12, 6, 9, 10, 11, 12, 7, 8};
        reply.chip_mutiplier = {0, 0, 0, 0, 0, 40, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0};
    }));
    EXPECT_TRUE(shown.Has(Values("reel 6 row 1 pays " + NumberFormatter::Format(40 * spinBet, "N0") +
                                 " on a way of its symbol")));
    EXPECT_FALSE(shown.Has(Values("reel 6 row 2 pays " + NumberFormatter::Format(10 * spinBet, "N0") +
                                  " on a way of its symbol")));
}

TEST_F(MachineRavivezoTest, AWildBigReelHoldsTheOtherReelsWhileItsStickyWildsAreLaid) {
    auto* machine = Built();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        // Reel 0: two big wilds and a wild; sticky wilds on reel 3 (top and middle) and reel 5 (bottom).
        reply.element = {15, 8, 9, 15, 10, 11, 15, 9, 10, 15, 11, 12, 13, 10, 11, 12, 12, 15};
    });
    Dispatcher::Dispatch("Spin");
    bool held = false;
    ASSERT_TRUE(StepUntil([&] {
        held |= machine->GodFeature_IsProcess && !machine->GodFeature_IsProcessComplete &&
                machine->CurReelStopDataCompleteIndex == 0;
        return Count("SpinEnd") > 0;
    }, 30.0f));
    EXPECT_TRUE(held) << "reels 1 to 5 wait for the routine";
    EXPECT_EQ(machine->WID_0_Count, 3) << "two big wilds and a wild";
    const std::vector<std::string> order = {BigWild("reel 1 fills with the big wild"),
                                            BigWild("a sticky wild lands on reel 4 row 1"),
                                            BigWild("a sticky wild lands on reel 4 row 2"),
                                            BigWild("a sticky wild lands on reel 6 row 3")};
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

}  // namespace
