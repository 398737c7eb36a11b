// Vazoduzova (machine 30) at 45 frames per second with scripted replies on its own definition: the lion stacks the
// room reply names are in the strips before the cells are made, the first spin keeps them, and each later spin
// start takes the last reply's stacks out of the strips and puts in the new ones; a pair's members run as one
// symbol and the win tip splits the pay from its doubling; a reply with a lion-change type holds the reels
// spinning through the pop-up and the drop, after which fed cells show lions, and enables the stop 7.9 s after the
// result; the next spin feeds plain symbols again.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "machines/freespin/SlotMachineController_Vazoduzova.h"
#include "machines/freespin/VazoduzovaTipChangeLion.h"
#include "machines/kit/registry/ChildParts.h"
#include "slotdef/Definition.h"
#include "slotdef/freespin/Rules_Vazoduzova.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/machines/ClassicMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_Vazoduzova;
using Rules = slotdef::Rules_Vazoduzova;
using slottest::Pay;

constexpr int Reels = 5;

// A losing window of cards (top row first) with cells set.
std::vector<std::int32_t> Cards(std::initializer_list<std::pair<int, std::int32_t>> cells) {
    std::vector<std::int32_t> window = {11, 12, 13, 14, 11, 12, 13, 14, 11, 12, 13, 14, 11, 12, 13};
    for (const auto& [cell, id] : cells) window[static_cast<std::size_t>(cell)] = id;
    return window;
}

class MachineVazoduzovaTest : public classictest::ClassicMachineTest {
protected:
    // Builds the machine with the room's stacks.
    void BuildWith(const std::vector<std::int32_t>& roomStacks) {
        room->africa_insert_result = roomStacks;
        vaz = BuildClassic<Machine>(30);
        const auto definition = slotdef::Definition::Parse(bundle.text);
        for (const auto& reel : definition.Reels) plain.emplace_back(reel.Strip.rbegin(), reel.Strip.rend());
        Listen({"VazOduZovaFeatureStart", "VazOduZovaFeatureEnd", "SpinStopEnable"});
    }

    std::vector<std::int32_t> StripIds(int reel) const {
        std::vector<std::int32_t> ids;
        for (const auto& s : vaz->Grid().CurReelSymbolDataListDic.at(reel)) ids.push_back(s ? s->Id : -1);
        return ids;
    }
    // Every reel's plain strip with a stack at the given positions (0: none).
    void ExpectStacks(const std::vector<std::int32_t>& positions, const std::string& when) {
        for (int reel = 0; reel < Reels; ++reel) {
            auto expected = plain[static_cast<std::size_t>(reel)];
            const auto p = positions.empty() ? 0 : positions[static_cast<std::size_t>(reel)];
            if (p > 0) expected.insert(expected.begin() + p, Rules::StackLength, Rules::Lion);
            EXPECT_EQ(StripIds(reel), expected) << when << ", reel " << reel;
        }
    }

    Machine* vaz = nullptr;
    std::vector<std::vector<std::int32_t>> plain;
};

TEST_F(MachineVazoduzovaTest, StacksGoInAsTheRoomAndEachReplyNameThemAndTheOldOnesComeOut) {
    BuildWith({0, 12, 0, 7, 0});
    ExpectStacks({0, 12, 0, 7, 0}, "the room's");
    const auto& lion = StripIds(1);
    EXPECT_EQ(std::vector<std::int32_t>(lion.begin() + 12, lion.begin() + 16), std::vector<std::int32_t>(4, Rules::Lion));

    script.push_back([](ProtoMessage::SpinResp& reply) { reply.africa_insert_result = {5, 0, 0, 0, 0}; });
    script.push_back([](ProtoMessage::SpinResp& reply) { reply.africa_insert_result = {}; });
    script.push_back([](ProtoMessage::SpinResp& reply) { reply.africa_insert_result = {1, 2}; });
    Land();
    ExpectStacks({0, 12, 0, 7, 0}, "the first spin keeps the room's");
    Land();
    ExpectStacks({5, 0, 0, 0, 0}, "the second spin plays the first reply's");
    Land();
    ExpectStacks({}, "an empty list removes the stacks and inserts none");
    Land();
    ExpectStacks({}, "a list of another length inserts none");
    EXPECT_EQ(Count("VazOduZovaFeatureStart"), 0) << "no lion change without its type";
}

TEST_F(MachineVazoduzovaTest, TheWinTipSplitsAPayFromItsDoubling) {
    struct Case {
        std::int32_t pay;
        std::int64_t multiplier;
        int doubling;
        std::int64_t product;
        std::vector<std::int32_t> lines;
        std::string text;
    };
    const std::vector<Case> cases = {
        {400, 1, 2, 1, {2}, "100 (x4) = 400 (line 3)"},
        {30, 2, 0, 1, {0}, "60 (line 1)"},
        {50, 2, 1, 1, {0, 4}, "50 (x2) (x2) = 200 (line 1,5)"},
        {5, 1, 1, 1, {3}, "2.5 (x2) = 5 (line 4)"},
        {40, 1, 0, 3, {1}, "40 (x3) = 120 (line 2)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Machine::GroupText(c.pay, c.multiplier, c.doubling, c.product, c.lines, true, false), c.text);
    }
}

TEST_F(MachineVazoduzovaTest, PairsRunAsOneSymbolAndTheTipShowsTheDoubling) {
    BuildWith({});
    // Bottom row (line 3): 1, 6, 1, 3, 4 paying the lion; top row (line 2): 7, 2, wild, 7, 3 paying 2.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Cards({{10, 1}, {11, 6}, {12, 1}, {13, 3}, {14, 4}, {0, 7}, {1, 2}, {2, 17}, {3, 7}, {4, 3}});
        reply.line_pay = {Pay(2, 1, 400), Pay(1, 2, 240)};
        reply.win_sum = 640;
    });
    Land();
    std::map<std::int32_t, std::int32_t> counts;
    for (const auto& [index, line] : vaz->Grid().CurLineRewardDataDic)
        counts[line->RewardSymbolId] = line->RewardSymbolCount;
    EXPECT_EQ(counts[1], 3);
    EXPECT_EQ(counts[2], 4);
    ASSERT_TRUE(StepUntil([&] { return LineTips().size() >= 2; }));
    const auto tips = LineTips();
    EXPECT_NE(std::find(tips.begin(), tips.end(), "line:3:100 (x4) = 400 (line 3)"), tips.end());
    // 2 and the wild double: 240 = 60 x 4.
    EXPECT_NE(std::find(tips.begin(), tips.end(), "line:4:60 (x4) = 240 (line 2)"), tips.end());
}

TEST_F(MachineVazoduzovaTest, ALionChangeHoldsTheReelsThenFeedsLionsAndTheNextSpinPlainSymbols) {
    BuildWith({});
    auto* root = vaz->gameObject();
    auto* tipObject = ChildParts::Plain("VazoduzovaTipChangeLion", root);
    auto* bg = ChildParts::Plain("Bg", tipObject);
    for (int type = 1; type <= 4; ++type) ChildParts::Plain("Symbol" + std::to_string(type), bg);
    tipObject->AddComponent<VazoduzovaTipChangeLion>();
    tipObject->SetActive(false);
    vaz->VazoduzovaTipChangeLion_N = tipObject;
    vaz->ChangeLionEffect = ChildParts::Plain("ChangeLionEffect", root);
    vaz->ChangeLionEffect->SetActive(false);
    vaz->EffectExtra = ChildParts::Plain("EffectExtra", root);

    script.push_back([](ProtoMessage::SpinResp& reply) { reply.feature_mode = 3; });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return vaz->SpinRecord()->IsFeature; }, 5.0f));
    const long long result = engine::Time::frameCount();
    EXPECT_FALSE(vaz->SpinRecord()->IsSpinResult);
    EXPECT_EQ(Count("SpinStopEnable"), 0);
    EXPECT_EQ(Count("VazOduZovaFeatureStart"), 1);

    ASSERT_TRUE(StepUntil([&] { return tipObject->activeSelf(); }, 2.0f));
    const auto* bgPart = tipObject->transform()->Find("Bg");
    for (int type = 1; type <= 4; ++type) {
        EXPECT_EQ(bgPart->Find("Symbol" + std::to_string(type))->gameObject()->activeSelf(), type == 3)
            << "the picture of type " << type;
    }
    ASSERT_TRUE(StepUntil([&] { return Count("VazOduZovaFeatureEnd") == 1; }, 5.0f));
    EXPECT_FALSE(tipObject->activeSelf());

    ASSERT_TRUE(StepUntil([&] { return !vaz->IsChange.empty() && vaz->IsChange.front(); }, 3.0f));
    EXPECT_TRUE(std::all_of(vaz->IsChange.begin(), vaz->IsChange.end(), [](bool b) { return b; }));
    EXPECT_EQ(vaz->Pieces().size(), static_cast<std::size_t>(Reels * Rules::StackLength));
    EXPECT_FALSE(vaz->Grid().IsReelStopStart) << "the reels keep spinning";

    // The cells fed from now on: 2, 3, 4 show the lion and 7, 8, 9 the gold lion; 5 and 10 stay.
    std::map<const SymbolController*, const SymbolData*> before;
    const auto shown = [&] {
        std::map<const SymbolController*, const SymbolData*> now;
        for (const auto& [reel, cells] : vaz->Grid().CurReelSymbolListDic) {
            for (const auto& cell : cells) {
                if (cell) now[cell.get()] = cell->CurSymbolData.get();
            }
        }
        return now;
    };
    before = shown();
    std::map<std::int32_t, int> fed;
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        for (const auto& [cell, symbol] : shown()) {
            const auto found = before.find(cell);
            if (symbol != nullptr && (found == before.end() || found->second != symbol)) ++fed[symbol->Id];
        }
        before = shown();
    }
    ASSERT_FALSE(fed.empty());
    for (const std::int32_t changed : {2, 3, 4, 7, 8, 9}) EXPECT_EQ(fed.count(changed), 0u) << "fed " << changed;
    EXPECT_GT(fed[Rules::Lion] + fed[Rules::HighLion] + fed[5] + fed[10], 0);

    ASSERT_TRUE(StepUntil([&] { return Count("SpinStopEnable") == 1; }, 6.0f));
    const double seconds = static_cast<double>(engine::Time::frameCount() - result) / 45.0;
    EXPECT_NEAR(seconds, 7.9, 0.15);
    EXPECT_TRUE(vaz->Pieces().empty());
    LandQueued();

    Land();
    EXPECT_EQ(vaz->SpinRecord()->FeatureType, 0);
    EXPECT_TRUE(std::none_of(vaz->IsChange.begin(), vaz->IsChange.end(), [](bool b) { return b; }));
}

}  // namespace
