// Raviveror's win texts at 45 frames per second with scripted replies: the free-spin 3 and the wild's 2 with their
// exemptions for symbol 12, the count part of a group of several wins, the scatter pay's free-spin text, the flag
// that keeps the free-spin texts through the series' last presentation and drops them at the next spin, and the
// animation group the win cells play.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "machines/classic/SlotMachineController_Raviveror.h"
#include "tests/machines/ClassicMachineTestSupport.h"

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
    EXPECT_FALSE(machine->SpinEventDataN->IsFreeSpinning);

    script.push_back(LineFour(7, true, 7, 50));
    script.push_back(LineFour(7, false, 7, 50));
    Dispatcher::Dispatch("Spin");
    EXPECT_EQ(FirstTipsPerSpin(1, 2).front(), "line:5:50 (x2) = 100 (line 4)");
    EXPECT_FALSE(machine->FreeSpining.IsFreeSpining);
    ASSERT_TRUE(StepUntil([&] { return !machine->SpinEventDataN->IsSpinning; }));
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

}  // namespace
