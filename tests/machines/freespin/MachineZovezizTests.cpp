// Zoveziz at 45 frames per second with scripted replies on its own definition: scatters and wilds counted together
// reel by reel from the first reel; a way's server multipliers applied to its wilds in reel order (a single 15 as
// 3 and 5) with the animation groups they play; a free-spin trigger's scatter win multiplied by the second and the
// fourth reel's wilds; the ways of a free spin grouped by their wilds; the start pop-up 2 s of real time after
// the award, also with the game clock stopped.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machines/freespin/SlotMachineController_Zoveziz.h"
#include "platform/engine/time/Time.h"
#include "tests/machines/ClassicMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_Zoveziz;
using slottest::Pay;
using Rules = slotdef::Rules_Zoveziz;

constexpr std::int32_t W = Rules::WildSymbol;
constexpr std::int32_t S = Rules::ScatterSymbol;

// The ids of a window, top row first, reel by reel within a row.
using Window = std::vector<std::int32_t>;

// A window of plain symbols without a run of three, with the given cells (reel + 5 x row from the top) set.
Window Plain(std::initializer_list<std::pair<int, std::int32_t>> cells) {
    Window window = {2, 3, 4, 5, 6, 7, 8, 9, 10, 2, 4, 5, 6, 7, 8};
    for (const auto& [cell, id] : cells) window[static_cast<std::size_t>(cell)] = id;
    return window;
}

std::shared_ptr<ProtoMessage::LinePay> Multiplied(int index, int symbol, int value, std::vector<std::int32_t> m) {
    auto pay = Pay(index, symbol, value);
    pay->multipliers = std::move(m);
    return pay;
}

class MachineZovezizTest : public classictest::ClassicMachineTest {
protected:
    void Answer(Window window, std::vector<std::shared_ptr<ProtoMessage::LinePay>> pays = {}, int freeSpins = 0,
                std::int64_t scatterWin = 0) {
        script.push_back([=](ProtoMessage::SpinResp& reply) {
            reply.element = window;
            reply.strip_start_indexes = {0, 0, 0, 0, 0};
            reply.line_pay = pays;
            reply.free_spin_num = freeSpins;
            reply.scatter_win = scatterWin;
            std::int64_t win = scatterWin;
            for (const auto& pay : pays) win += pay->value;
            reply.win_sum = win;
        });
    }

    // Built on its definition at a base bet of 25, so that the fixture's bet of 25 is one pay unit.
    Machine* Built() {
        return BuildClassic<Machine>(32, [](std::string& text) {
            const std::string from = "BaseBet=\"50\"";
            text.replace(text.find(from), from.size(), "BaseBet=\"25\"");
        });
    }

    // Steps until the first tip that holds `part`.
    bool TipShown(const std::string& part) {
        return StepUntil([&] {
            const auto tips = LineTips();
            return std::any_of(tips.begin(), tips.end(), [&](const auto& t) { return t.find(part) != std::string::npos; });
        });
    }
};

TEST_F(MachineZovezizTest, ScattersAndWildsCountTogetherReelByReelFromTheFirst) {
    struct Case {
        const char* name;
        Window window;
        std::int32_t count;
        bool trigger;
    };
    const Case cases[] = {
        {"scatter, wild, scatter", Plain({{0, S}, {6, W}, {12, S}}), 3, true},
        {"scatters on the first and third reels", Plain({{0, S}, {12, S}}), 1, false},
        {"two on the first reel, a wild on the second", Plain({{0, S}, {10, S}, {1, W}}), 3, true},
        {"no scatter on the first reel", Plain({{1, S}, {2, S}, {3, S}}), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto* machine = Built();
        Answer(c.window);
        Land();
        EXPECT_EQ(machine->Grid().RewardScaterDataCount, c.count);
        EXPECT_EQ(machine->IsLineEffectFreeSpinNeed, c.trigger);
        EXPECT_EQ(machine->Grid().ScaterCount, c.count) << "the reel stop counts the wilds with the scatters";
    }
}

TEST_F(MachineZovezizTest, AWaysMultipliersGoToItsWildsInReelOrderAndPlayTheirGroups) {
    struct Case {
        const char* name;
        Window window;
        std::vector<std::int32_t> multipliers;
        std::string text;
        // Reel to the group its top-row cell plays.
        std::vector<std::int32_t> groups;
    };
    // Way 0: the top row of every reel.
    const Case cases[] = {
        {"15 on wilds of the second and fourth reels", Plain({{0, 6}, {1, W}, {2, 6}, {3, W}, {4, 6}}), {15},
         "80 (x15) = 1200", {1, 2, 1, 3, 1}},
        {"3 on the second reel's wild", Plain({{0, 6}, {1, W}, {2, 6}, {3, 6}, {4, 6}}), {3}, "80 (x3) = 240",
         {1, 2, 1, 1, 1}},
        {"2, the value as the group", Plain({{0, 6}, {1, W}, {2, 6}, {3, 6}, {4, 6}}), {2}, "80 (x2) = 160",
         {1, 2, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto* machine = Built();
        Answer(c.window, {Multiplied(0, 6, 80, c.multipliers)});
        script.back() = [edit = script.back()](ProtoMessage::SpinResp& reply) {
            edit(reply);
            reply.re_spin_num = 3;
        };
        Land();
        EXPECT_FALSE(machine->SpinRecord()->IsReSpinData) << "no re-spins are read";
        ASSERT_TRUE(TipShown(c.text));
        for (std::int32_t reel = 0; reel < 5; ++reel) {
            EXPECT_EQ((machine->PlayedEffectGroups[{reel, 2}]), c.groups[static_cast<std::size_t>(reel)]) << "reel " << reel;
        }
        const auto* win = machine->Grid().CurLineRewardDataDic.FindNumber(0);
        ASSERT_TRUE(win != nullptr && *win);
        EXPECT_EQ((*win)->WildMultipliers.value_or(std::vector<std::int32_t>{}), c.multipliers) << "the stored list stays the server's";
    }
}

TEST_F(MachineZovezizTest, AGroupOfWinsThroughWildsOnDifferentReelsShowsWhatItsWinsPay) {
    // Way 27 through the second reel's wild (x3), way 3 through the fourth reel's (x5): one group of 6.
    auto* machine = Built();
    Answer({6, W, 6, W, 6, 2, 6, 3, 6, 4, 7, 8, 9, 10, 2},
           {Multiplied(27, 6, 80, {3}), Multiplied(3, 6, 80, {5})});
    Land();
    ASSERT_TRUE(TipShown("80 (x8) = 640")) << "not the once-per-reel 15 of two wins, which pay 8 times 80";
    EXPECT_EQ((machine->PlayedEffectGroups[{1, 2}]), 2);
    EXPECT_EQ((machine->PlayedEffectGroups[{3, 2}]), 3);
}

TEST_F(MachineZovezizTest, FreeSpinsGroupWaysByTheirWildsAndMultiplyTheRetriggersScatterWin) {
    // Way 0 (top rows) pays 6 without a wild, way 3 (the second reel's middle row) through the wild.
    const Window ways = {6, 6, 6, 8, 9, 7, W, 8, 9, 10, 8, 9, 10, 10, 8};
    const auto pays = [] { return std::vector{Pay(0, 6, 5), Pay(3, 6, 5)}; };

    // Outside free spins one group per symbol.
    auto* machine = Built();
    Answer(ways, pays());
    Land();
    EXPECT_NE(machine->Grid().CurLineRewardGroupKeyListDic.Find("6_"), nullptr);
    EXPECT_EQ(machine->Grid().CurLineRewardGroupKeyListDic.Find("6__wild"), nullptr);

    // In resumed free spins: the same reply gives two groups; then a retrigger with wilds on the second and fourth
    // reels shows the scatter win 5 x 25 x15 and the groups 2 from the second reel's wild, 3 from the fourth's.
    TearDown();
    SetUp();
    room->left_free_spin_number = 3;
    machine = Built();
    Answer(ways, pays());
    Answer({S, W, S, W, S, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2}, {}, 15, 250 * 15);
    LandQueued();
    ASSERT_TRUE(machine->SpinRecord()->IsFreeSpin);
    EXPECT_TRUE(machine->IsFreeSpining);
    EXPECT_NE(machine->Grid().CurLineRewardGroupKeyListDic.Find("6_"), nullptr);
    EXPECT_NE(machine->Grid().CurLineRewardGroupKeyListDic.Find("6__wild"), nullptr);
    LandQueued();
    EXPECT_EQ(machine->Grid().RewardScaterDataCount, 5);
    ASSERT_TRUE(TipShown("250 (x15) = 3750"));
    const std::vector<std::int32_t> groups = {1, 2, 2, 3, 3};
    for (std::int32_t reel = 0; reel < 5; ++reel)
        EXPECT_EQ((machine->PlayedEffectGroups[{reel, 2}]), groups[static_cast<std::size_t>(reel)]) << "reel " << reel;
}

TEST_F(MachineZovezizTest, TheStartPopUpOpensTwoRealSecondsAfterTheAwardWithTheClockStopped) {
    Built();
    Answer(Plain({{0, S}, {1, S}, {2, S}}), {}, 8, 25);
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStart") == 1; }));
    const auto awarded = engine::Time::frameCount();
    engine::Time::SetTimeScale(0.0f);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStartStartTip") == 1; }, 5.0f));
    const auto waited = engine::Time::frameCount() - awarded;
    engine::Time::SetTimeScale(1.0f);
    EXPECT_GE(waited, static_cast<long long>(Machine::TipDelay * 45.0f) - 1);
    EXPECT_LE(waited, static_cast<long long>(Machine::TipDelay * 45.0f) + 2);
}

}  // namespace
