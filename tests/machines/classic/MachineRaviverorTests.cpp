// Raviveror's win texts at 45 frames per second with scripted replies: the free-spin 3 and the wild's 2 with their
// exemptions for symbol 12, the count part of a group of several wins, the scatter pay's free-spin text, the flag
// that keeps the free-spin texts through the series' last presentation and drops them at the next spin, and the
// animation group the win cells play. Against the local game server: the coins credited for a win whose text shows
// the wild's 2 are the text's total.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "machines/classic/SlotMachineController_Raviveror.h"
#include "net/MachineServices.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tests/slots/MachineServerTestSupport.h"
#include "tests/slots/PresentationTestSupport.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace {

using Machine = SlotMachineController_Raviveror;
using slottest::Pay;
using slottest::ReplyEdit;

// Line 4 (rows 1.2.3.2.1 from the top) shows `symbol` on every reel, a wild on reel 1 when asked, and `fifth` on
// the last reel; the reply pays that line `value` for `symbol`.
ReplyEdit LineFour(int symbol, bool wild, int fifth, int value) {
    return [=](ProtoMessage::SpinResp& r) {
        r.element = {symbol, 3, 4, 5, fifth, 6, wild ? 1 : symbol, 6, symbol, 6, 8, 9, symbol, 9, 8};
        r.line_pay = {Pay(3, symbol, value)};
        r.win_sum = value * 4;
    };
}

class MachineRaviverorTest : public classictest::ClassicMachineTest {
protected:
    // The first tip shown by each of `spins` spins, the first of them the spin numbered `first` (counting
    // spin starts from the build).
    std::vector<std::string> FirstTipsPerSpin(int spins, int first) {
        std::vector<std::string> tips;
        for (int s = 0; s < spins; ++s) {
            EXPECT_TRUE(StepUntil([&] { return Count("SpinStart") >= first + s; })) << "spin " << s;
            const std::size_t before = LineTips().size();
            EXPECT_TRUE(StepUntil([&] { return LineTips().size() > before; })) << "spin " << s;
            tips.push_back(LineTips().size() > before ? LineTips()[before] : "");
        }
        return tips;
    }
};

TEST_F(MachineRaviverorTest, FreeSpinWinsShowTheThreeAndTheWildsTwoExceptForSymbolTwelve) {
    struct Case {
        const char* says;
        ReplyEdit reply;
        std::string tip;
    } cases[] = {
        {"a wild in the win during free spins shows both", LineFour(7, true, 7, 50),
         "line:5:50 (x3) (x2) = 300 (line 4)"},
        {"no wild: the free-spin 3 alone", LineFour(7, false, 7, 50), "line:5:50 (x3) = 150 (line 4)"},
        {"five of symbol 12: neither", LineFour(12, false, 12, 80), "line:5:80 (line 4)"},
        {"five of symbol 12 with a wild: neither", LineFour(12, true, 12, 80), "line:5:80 (line 4)"},
        {"four of symbol 12 with a wild: the 3, not the 2", LineFour(12, true, 3, 40), "line:4:40 (x3) = 120 (line 4)"},
    };
    room->left_free_spin_number = static_cast<std::int32_t>(std::size(cases));
    for (const auto& c : cases) script.push_back(c.reply);
    BuildClassic<Machine>(3);
    const auto tips = FirstTipsPerSpin(static_cast<int>(std::size(cases)), 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(tips[i], cases[i].tip) << cases[i].says;
}

TEST_F(MachineRaviverorTest, TheFreeSpinTextsLastThroughTheSeriesEndAndStopAtTheNextSpin) {
    room->left_free_spin_number = 1;
    script.push_back(LineFour(7, true, 7, 50));
    auto* machine = BuildClassic<Machine>(3);
    EXPECT_EQ(FirstTipsPerSpin(1, 1).front(), "line:5:50 (x3) (x2) = 300 (line 4)");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") == 1; }));
    EXPECT_TRUE(machine->FreeSpining.IsFreeSpining) << "the flag outlives the end pop-up";
    EXPECT_FALSE(machine->SpinRecord()->IsFreeSpinning);

    script.push_back(LineFour(7, true, 7, 50));
    script.push_back(LineFour(7, false, 7, 50));
    Dispatcher::Dispatch("Spin");
    EXPECT_EQ(FirstTipsPerSpin(1, 2).front(), "line:5:50 (x2) = 100 (line 4)");
    EXPECT_FALSE(machine->FreeSpining.IsFreeSpining);
    ASSERT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsSpinning; }));
    Step();
    Dispatcher::Dispatch("Spin");
    EXPECT_EQ(FirstTipsPerSpin(1, 3).front(), "line:5:50 (line 4)") << "one win without a wild shows no total";
}

TEST_F(MachineRaviverorTest, TheScatterPayInFreeSpinsShowsTheThreeOnTheTotalBet) {
    room->left_free_spin_number = 2;
    // Three scatters and a retrigger: the scatter pay of 3 (once the bet) at the spin's bet.
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.element = {2, 3, 4, 5, 6, 6, 2, 6, 8, 2, 8, 9, 7, 9, 8};
        r.free_spin_num = 8;
        r.win_sum = 25;
    });
    BuildClassic<Machine>(3);
    ASSERT_TRUE(StepUntil([&] { return !LineTips().empty(); }));
    EXPECT_EQ(LineTips().front(), "line:3:25 (x3) = 75") << "once the bet of 25";
}

// Against the local game server: a base spin whose only win is a line with a wild among its counted cells.
constexpr int kMachine = 3;
constexpr std::int32_t kServerBet = 100;
constexpr std::int32_t kServerLines = 25;
constexpr std::uint64_t kServerSeed = 20261228;
// Random windows tried for one that pays a single line with a wild (a few in a hundred do).
constexpr int kSearchWindows = 200'000;
// Frames (at 45 a second) the win presentation is watched for after the spin's end.
constexpr int kTipFrames = 45 * 8;

// Forced stops of a base spin that pays one line of a symbol other than 12 with a wild among its counted cells,
// and nothing else; empty when none was found.
std::vector<std::int32_t> FindWildLineWindow(const std::string& definitionText) {
    const slotmaths::SlotMachine machine(slotmaths::MachineDefinition::Parse(definitionText));
    const auto& d = machine.Definition();
    slotmaths::SpinRandom pick(kServerSeed);
    slotmaths::SpinOutcome outcome;
    std::vector<std::int32_t> stops(d.Reels.size());
    for (int tried = 0; tried < kSearchWindows; ++tried) {
        for (std::size_t reel = 0; reel < d.Reels.size(); ++reel)
            stops[reel] = static_cast<std::int32_t>(pick.Below(static_cast<std::uint32_t>(d.Reels[reel].Strip.size())));
        slotmaths::SeriesState state;
        machine.Play(state, kServerBet, pick, outcome, stops.data());
        const auto& pays = outcome.Pays;
        if (pays.Lines.size() != 1 || pays.ScatterPay != 0 || pays.GiftPay != 0 || pays.FreeSpins != 0) continue;
        const auto& win = pays.Lines.front();
        if (win.Symbol == Machine::ExemptSymbolId) continue;
        const auto& rows = d.Lines[static_cast<std::size_t>(win.Line)];
        for (int reel = 0; reel < win.Count; ++reel) {
            if (d.TypeOf(outcome.Window.At(reel, rows[static_cast<std::size_t>(reel)])) == slotmaths::Wild) return stops;
        }
    }
    return {};
}

class MachineRaviverorAgainstServerTest : public slottest::MachineServerTest {
protected:
    void SetUp() override {
        MachineServerTest::SetUp();
        ServiceSlot<ISlotMachineStage>::Install(&tips);
        MachineServices::SpinTestData = true;
        game->Game().MachineSide().Seed(kServerSeed);
        game->Game().MachineSide().AllowTestStops(true);
    }
    void TearDown() override {
        MachineServices::SpinTestData = false;
        MachineServerTest::TearDown();
    }

    slottest::PresentationStage tips;
};

TEST_F(MachineRaviverorAgainstServerTest, TheCoinsOfAWinWithAWildAreTheTotalItsTextShows) {
    ASSERT_NO_FATAL_FAILURE(LoadBundle(kMachine));
    const auto stops = FindWildLineWindow(bundle.text);
    ASSERT_FALSE(stops.empty()) << "no window pays a single line with a wild";
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    Enter(kMachine, kServerBet, kServerLines);
    const std::size_t from = tips.log.size();
    const auto played = Spin(stops);
    ASSERT_TRUE(played && played->Spin && played->Coins);
    const std::int64_t credited = played->Coins->changeChips + kServerBet;
    EXPECT_EQ(credited, played->Spin->win_sum);
    const auto requests = game->Named("spin").size();
    for (int frame = 0; frame < kTipFrames && game->Named("spin").size() == requests; ++frame) Frames(1);
    std::vector<std::string> shown;
    for (std::size_t i = from; i < tips.log.size(); ++i) {
        if (tips.log[i].rfind("line:", 0) == 0 && tips.log[i] != "line:over") shown.push_back(tips.log[i]);
    }
    ASSERT_FALSE(shown.empty()) << "no line tip";
    for (const auto& tip : shown) {
        // "<pay> (x2) = <total> (line <n>)": the total is what the spin pays.
        const auto equals = tip.find(" (x2) = ");
        ASSERT_NE(equals, std::string::npos) << tip;
        const auto total = tip.substr(equals + 8, tip.find(' ', equals + 8) - (equals + 8));
        EXPECT_EQ(total, std::to_string(credited)) << tip;
    }
}

}  // namespace
