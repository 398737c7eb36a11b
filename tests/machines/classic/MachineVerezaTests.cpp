// Vereza at 45 frames per second with scripted replies: the spin's end 2 s after the last landing when the second
// reel shows a pyramid (the real symbol from 1 s on, the reveal gone at 2 s, presses ignored meanwhile) and at once
// without one, the "ANY" tips of the scatter pay and of symbol 14, the free-spin texts doubled until the first spin
// after the series, the reel stop collecting 11 and 12 as scatters, and reels of different heights dealt in full.
// On the local game server: a free spin pays its wins doubled, the totals its texts show.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "machines/classic/SlotMachineController_Vereza.h"
#include "machines/kit/reels/ReplyDealing.h"
#include "platform/engine/time/Time.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace {

using Machine = SlotMachineController_Vereza;
using slottest::Pay;
using slottest::ReplyEdit;

// The second reel's strip position of its first pyramid with two other symbols below it (a reply stopping there
// shows 13 in its top row only), or with `none` the first position whose window shows no pyramid.
int PyramidStop(const Machine& machine, bool none = false) {
    // Stops count in the written strip; its ids from the first.
    const auto& ids = machine.Grid().CurSlotData->Definition->Reels[1].Strip;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const bool below = ids[(i + 1) % ids.size()] != 13 && ids[(i + 2) % ids.size()] != 13;
        if (below && (none ? ids[i] != 13 : ids[i] == 13)) return static_cast<int>(i);
    }
    return -1;
}

// A reply whose second reel stops at `stop` (the others at 0) and shows 7 under the window, `win` coins.
ReplyEdit Stopped(int stop, int win = 0) {
    return [=](ProtoMessage::SpinResp& r) {
        r.element = {3, 7, 4, 5, 6, 6, 8, 6, 8, 6, 8, 9, 7, 9, 8};
        r.strip_start_indexes = {0, stop, 0, 0, 0};
        r.win_sum = win;
    };
}

class MachineVerezaTest : public classictest::ClassicMachineTest {
protected:
    // Spins and steps until its last reel has landed (the record no longer spinning); that frame.
    long long LastLanding() {
        Dispatcher::Dispatch("Spin");
        EXPECT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinning; }));
        EXPECT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsSpinning; }, 20.0f));
        return engine::Time::frameCount();
    }
    std::vector<std::string> Tips(const char* prefix) const {
        std::vector<std::string> tips;
        for (const auto& entry : scene.log) {
            if (entry.rfind(prefix, 0) == 0) tips.push_back(entry);
        }
        return tips;
    }
};

TEST_F(MachineVerezaTest, APyramidEndsTheSpinTwoSecondsAfterTheLastLandingAndWithoutOneAtOnce) {
    auto* machine = BuildClassic<Machine>(6);
    const int stop = PyramidStop(*machine);
    ASSERT_GE(stop, 0);
    std::vector<long long> ends;
    Dispatcher::Register("SpinEnd", Dispatcher::DispatchEventHandler(this, "ends", [&](std::shared_ptr<IEventData>) {
                             ends.push_back(engine::Time::frameCount());
                             return nullptr;
                         }));
    script.push_back(Stopped(stop));
    const long long landed = LastLanding();
    const auto& pyramid = machine->controllerPyramid;
    ASSERT_TRUE(pyramid) << "the pyramid's cell";
    EXPECT_EQ(pyramid->CurSymbolData->Id, Machine::PyramidId);
    EXPECT_EQ(machine->replacePyramidId, 7) << "the real symbol of its row";

    // A press during the reveal is ignored.
    StepUntil([&] { return engine::Time::frameCount() >= landed + 20; });
    Dispatcher::Dispatch("Spin");
    StepUntil([&] { return engine::Time::frameCount() >= landed + 50; });
    EXPECT_EQ(pyramid->CurSymbolData->Id, 7) << "the real symbol from 1 s on";
    EXPECT_TRUE(ends.empty());
    ASSERT_TRUE(StepUntil([&] { return !ends.empty(); }, 5.0f));
    EXPECT_NEAR(static_cast<double>(ends.front() - landed), 90.0, 3.0) << "2 s after the last landing";
    EXPECT_EQ(Count("SpinStart"), 1) << "the press during the reveal did not spin";

    // The second reel's top row without a pyramid: the end comes with the landing.
    ends.clear();
    script.push_back(Stopped(PyramidStop(*machine, true)));
    const long long next = LastLanding();
    Step();
    ASSERT_FALSE(ends.empty());
    EXPECT_LE(ends.front() - next, 1);
}

TEST_F(MachineVerezaTest, TheScatterPayShowsAnyThreeWithItsPayAtTheBet) {
    // Three wild-scatters from the first reel on and a free-spin award; symbol 15 pays once the bet for three.
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = {11, 12, 11, 5, 6, 6, 3, 6, 8, 6, 8, 9, 7, 9, 8};
        r.free_spin_num = 8;
        r.win_sum = 25;
    });
    BuildClassic<Machine>(6);
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return !Tips("line3:").empty(); }));
    EXPECT_EQ(Tips("line3:")[0], "line3:ANY 3:25") << "once the bet of 25";
}

TEST_F(MachineVerezaTest, AWinOfSymbolFourteenShowsAnyWithItsCount) {
    // Line 2 (the top row): 11, 12, 11 count for symbol 14.
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = {11, 12, 11, 5, 6, 6, 3, 6, 8, 6, 8, 9, 7, 9, 8};
        r.line_pay = {Pay(1, 14, 20)};
        r.win_sum = 20;
    });
    BuildClassic<Machine>(6);
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return !Tips("line3:").empty(); }));
    EXPECT_EQ(Tips("line3:")[0], "line3:ANY 3:20 (line 2)");
    for (const auto& tip : LineTips()) EXPECT_EQ(tip, "line:over") << "not in the one-icon form";
}

TEST_F(MachineVerezaTest, FreeSpinTextsShowTheMultiplierDoubledUntilTheFirstSpinAfterTheSeries) {
    room->left_free_spin_number = 1;
    // Line 2 (the top row) of symbol 3 without a wild.
    const ReplyEdit line = [](ProtoMessage::SpinResp& r) {
        r.element = {3, 3, 3, 5, 6, 6, 7, 6, 8, 6, 8, 9, 7, 9, 8};
        r.line_pay = {Pay(1, 3, 50)};
        r.win_sum = 50;
    };
    script.push_back(line);
    auto* machine = BuildClassic<Machine>(6);
    ASSERT_TRUE(StepUntil([&] { return !LineTips().empty(); }));
    EXPECT_EQ(LineTips().front(), "line:3:50 (x2) = 100 (line 2)");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") == 1; }));
    script.push_back(line);
    const std::size_t before = LineTips().size();
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return LineTips().size() > before; }));
    EXPECT_EQ(LineTips()[before], "line:3:50 (line 2)");
    EXPECT_FALSE(machine->FreeSpining.IsFreeSpining);
}

// The wins of the spin that won the series are a paid spin's: their texts stay undoubled when they go on showing
// after the start pop-up has closed (a level-up shown there holds the first free spin).
TEST_F(MachineVerezaTest, TheWinsOfTheSpinThatWonTheSeriesKeepTheirTextsOnceItsStartPopUpHasClosed) {
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = {3, 3, 3, 5, 6, 6, 7, 6, 8, 6, 8, 9, 7, 9, 8};
        r.line_pay = {Pay(1, 3, 50)};
        r.free_spin_num = 8;
        r.win_sum = 50;
    });
    auto* machine = BuildClassic<Machine>(6);
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinning; }));
    // A level-up of this spin waits to be shown, and holds the series' first spin meanwhile.
    bool shown = false;
    machine->LevelUpHolds.Add("test", [&] { return !shown; });
    machine->SpinRecord()->IsLevelUpData = true;
    const auto isLine = [](const std::string& tip) { return tip.rfind("line:3:", 0) == 0; };
    const auto lines = [&] {
        std::vector<std::string> tips;
        for (const auto& tip : LineTips()) {
            if (isLine(tip)) tips.push_back(tip);
        }
        return tips;
    };
    ASSERT_TRUE(StepUntil([&] { return !lines().empty(); }, 20.0f));
    EXPECT_EQ(lines().front(), "line:3:50 (line 2)");
    ASSERT_TRUE(StepUntil([&] { return machine->FreeSpining.IsFreeSpining; }, 20.0f)) << "the start pop-up closes";
    const std::size_t before = lines().size();
    ASSERT_TRUE(StepUntil([&] { return lines().size() > before; }, 20.0f)) << "the spin's wins go on showing";
    EXPECT_EQ(lines().back(), "line:3:50 (line 2)");
    shown = true;
}

TEST_F(MachineVerezaTest, TheReelStopCollectsElevenAndTwelveAsScatters) {
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = {11, 3, 12, 5, 6, 6, 12, 6, 8, 6, 8, 9, 7, 9, 8};
        r.strip_start_indexes.clear();
    });
    auto* machine = BuildClassic<Machine>(6);
    Land();
    EXPECT_EQ(machine->Grid().ScaterCount, 3) << "11 on reel 0, 12 on reels 1 and 2";
    EXPECT_EQ(machine->Grid().RewardScaterDataCount, 3);
    EXPECT_EQ(machine->Grid().WildCount, 0) << "the machine counts no wilds";
}

TEST(ReplyDealingTest, ReelsOfDifferentHeightsAreFilledCompletelyInTurn) {
    // Heights 3, 4, 3: every one of the ten entries lands, the fourth row going to the tall reel only.
    const auto dealt = ReplyDealing::Cyclic({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {3, 4, 3});
    EXPECT_EQ(dealt, (std::vector<std::vector<std::int32_t>>{{1, 4, 7}, {2, 5, 8, 10}, {3, 6, 9}}));
    const auto base = ReplyDealing::ForBaseDealing(dealt, {3, 4, 3}, 0);
    EXPECT_EQ(base, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 0}));
}

TEST(MachineVerezaServerTest, AFreeSpinPaysItsLineAndScatterWinsDoubledAsItsTextsShowThem) {
    constexpr std::int64_t bet = 100;
    std::ifstream file(gameserver::SlotsGameMachines::DefinitionsFolder() / "SlotMachine_6_SlotData.xml");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    const slotmaths::SlotMachine server(slotmaths::MachineDefinition::Parse(text.str()));
    slotmaths::SpinRandom random(20261228);
    slotmaths::SpinOutcome out;
    bool line = false, scatter = false;
    for (int spin = 0; spin < 200'000 && !(line && scatter); ++spin) {
        slotmaths::SeriesState state;
        state.Bet = bet;
        state.FreeLeft = 5;
        state.FeatureMode = 1;
        server.Play(state, bet, random, out);
        const auto& pays = out.Pays;
        if (pays.GiftPay != 0 || !pays.Ways.empty()) continue;
        if (pays.Lines.size() == 1 && pays.Anywhere.empty() && pays.ScatterPay == 0) {
            // "<pay> (x2) = <twice the pay>": the pay at the bet multiplier, doubled.
            EXPECT_EQ(out.Win, 2 * pays.Lines.front().Pay * out.Multiplier) << "a single line";
            line = true;
        } else if (pays.ScatterPay > 0) {
            // The scatter pay's text: its row's pay times the whole bet, doubled (its wilds pay lines beside it).
            EXPECT_EQ(out.ScatterWin, 2 * pays.ScatterPay * bet) << "the scatters";
            EXPECT_EQ(out.Win, 2 * pays.Total * out.Multiplier + out.ScatterWin) << "the scatters and their lines";
            scatter = true;
        }
    }
    EXPECT_TRUE(line) << "no free spin paid a single line alone";
    EXPECT_TRUE(scatter) << "no free spin paid its scatters";
}

}  // namespace
