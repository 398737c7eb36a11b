// Zuvidararurudoz (19). Its symbol marks on scripted free spins, stepped at 45 frames per second: a mark counts
// only on the unbroken run of a listed win, each awarded mark stacks two symbols of its kind above its reel and
// grows the reel's free-spin frame top, the flights and their bursts in the sticky layer with their sounds, the win tip
// shows the ways with the stacked symbols and their total, and marks outside the ranges, or outside free spins, are
// ignored; the pools, bowl and frame top of the free-spin frame shown through the series; the decoration draw by the
// room's weights; the wilds of every reel but the last counted into the bowl. Then
// two hundred spins against the local game server's real maths whose coins add up with the picks the seed wins
// played to their end, and the four pools shown alike in both frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "machines/kit/registry/ChildParts.h"
#include "machines/pick/SlotMachineController_Zuvidararurudoz.h"
#include "platform/audio/AudioClip.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/engine/SlotReelsController.h"
#include "platform/engine/objects/Transform.h"
#include "slots/engine/symbols/SymbolController.h"
#include "tests/machines/PickMachineTestSupport.h"
#include "tests/slots/PresentationTestSupport.h"

namespace {

using Machine = SlotMachineController_Zuvidararurudoz;
using slottest::Pay;

// Cell n of a reply: reel n mod 5, row n div 5 from the top. Marks ride on cells 0 (7), 2 (10), 4 (10) and 10 (9).
//   top     7  3 10  3 10
//   middle  4  4  4  8  9
//   bottom  9 11  6  9 11
const std::vector<std::int32_t> kWindow = {7, 3, 10, 3, 10, 4, 4, 4, 8, 9, 9, 11, 6, 9, 11};
// Symbol 3 on the top rows of reels 0 to 3 (way 0) and with reel 0's bottom row (way 2); symbol 4 on the middle
// rows of reels 0 to 2 (way 13).
constexpr int kWayTop = 0, kWayBottom = 2, kWayFour = 13;
constexpr int kPayThree = 40, kPayFour = 30;

std::shared_ptr<ProtoMessage::WildMultiplier> Mark(int id, int cell) {
    auto mark = std::make_shared<ProtoMessage::WildMultiplier>();
    mark->multiplier = id;
    mark->index = cell;
    return mark;
}

void MarkedReply(ProtoMessage::SpinResp& r) {
    r.element = kWindow;
    r.line_pay = {Pay(kWayTop, 3, kPayThree), Pay(kWayBottom, 3, kPayThree), Pay(kWayFour, 4, kPayFour)};
    // The later of two marks on cell 2 holds; entries out of range give none.
    r.wild_multipliers = {Mark(5, 2), Mark(3, 2), Mark(3, 0), Mark(3, 10), Mark(4, 4),
                          Mark(6, 1), Mark(0, 3), Mark(3, 15), Mark(2, -1)};
    r.win_sum = 2 * kPayThree + kPayFour;
}

class ZuvidararurudozScriptedTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        bundle.text = Asset("SlotMachines/SlotMachine_19_SlotData");
        machineOf = [this] { return Build<Machine>(); };
    }

    Machine& M() { return *dynamic_cast<Machine*>(machine); }

    // The mark of a reply's cell, as the machine holds it.
    const SymbolMarkData* MarkOfCell(int cell) { return M().MarkAt(cell % 5, 2 - cell / 5); }

    const LineRewardData& Win(int way) { return **M().Grid().CurLineRewardDataDic.FindNumber(way); }

    // The win groups' tips, in order.
    std::vector<std::string> GroupTips() const {
        std::vector<std::string> tips;
        for (const auto& tip : LineTips()) {
            if (tip != "line:over") tips.push_back(tip);
        }
        return tips;
    }
};

TEST_F(ZuvidararurudozScriptedTest, MarksOnTheRunOfAWinStackTwoSymbolsEachAndGrowTheirReelsFrameTop) {
    room->left_free_spin_number = 3;
    room->feature_mode = 1;
    script = {MarkedReply};
    // The resumed series' start pop-up stays open until the player closes it.
    scene.startShows = true;
    BuildAndBet();
    ASSERT_TRUE(machine->SpinRecord()->IsFreeSpin);
    // The bundle's sticky layer, landing burst and two sounds.
    {
        auto& m = M();
        engine::GameObject* self = m.gameObject();
        m.Grid().CurSlotStickyReels = ChildParts::Plain("ReelsSticky", self)->AddComponent<SlotReelsController>();
        m.Grid().CurSlotStickyReelsContainerSet =
            ChildParts::Plain("ReelsStickyContainer", self)->GetComponent<engine::RectTransform>();
        engine::GameObject* burst = ChildParts::Plain(Machine::MarkEffectEndName, self);
        burst->AddComponent<skeleton::SkeletonGraphic>()->animations =
            "animation6:1.33,animation7:1.33,animation8:1.33,animation9:1.33,animation10:1.33";
        burst->SetActive(false);
        m.MarkEffectEnd = burst;
        // The flying mark: a symbol cell with its trail in its container.
        SymbolController* fly = m.Grid().InstantiateCell(self->transform());
        ASSERT_NE(fly, nullptr);
        fly->gameObject()->SetName(Machine::MarkEffectFlyName);
        ChildParts::Plain(Machine::MarkFlyTrailName, fly->Container.get());
        fly->gameObject()->SetActive(false);
        m.MarkEffectFly = fly->gameObject();
        m.MarkFlyAu = std::make_shared<audio::AudioClip>(Machine::MarkFlyAuName, 0.3f);
        m.MarkEndAu = std::make_shared<audio::AudioClip>(Machine::MarkEndAuName, 1.33f);
    }
    Dispatcher::Dispatch("SpinFreeStartEndTip");
    // Free spins show the pools, the bowl and the frame top of their own frame.
    const auto shows = [&](int frame) {
        auto& m = M();
        return m.JackpotBgListTransforms[frame]->gameObject()->activeSelf() &&
               !m.JackpotBgListTransforms[1 - frame]->gameObject()->activeSelf() &&
               m.Frame_TopContainerList[frame]->gameObject()->activeSelf() &&
               !m.Frame_TopContainerList[1 - frame]->gameObject()->activeSelf() &&
               m.BowlEffectRect->anchoredPosition == m.BowlEffectRectPos[static_cast<std::size_t>(frame)];
    };
    EXPECT_TRUE(StepUntil([&] { return shows(1); }, 1.0f));
    // The free spin lands and the marks fly in the sticky layer; each lands in a burst of its mark's animation.
    auto& m = M();
    const auto flying = [&]() -> SymbolController* {
        engine::Transform* found = m.MarkContainer ? m.MarkContainer->transform()->Find("Symbol_MarkFly") : nullptr;
        return found != nullptr ? found->gameObject()->GetComponent<SymbolController>() : nullptr;
    };
    const auto trail = [](SymbolController& fly) { return fly.Container->transform()->Find(Machine::MarkFlyTrailName); };
    // The first mark (3) flies as a copy of the bundle's flying mark, with its own sprite, its picture growing.
    ASSERT_TRUE(StepUntil([&] { return flying() != nullptr; }, 30.0f));
    {
        SymbolController* fly = flying();
        EXPECT_EQ(fly->SymbolSpriteName, "3-1");
        ASSERT_NE(trail(*fly), nullptr) << "a copy of the flying mark, trail and all";
        EXPECT_TRUE(trail(*fly)->gameObject()->activeSelf());
        ASSERT_TRUE(StepUntil([&] { return fly->SymbolIcon->transform()->localScale().x >= 1.79f; }, 1.0f));
        EXPECT_FLOAT_EQ(fly->transform()->localScale().x, 1.0f) << "its picture grows, not the cell";
    }
    ASSERT_TRUE(StepUntil([&] { return m.MarkContainer && m.MarkContainer->transform()->Find(Machine::MarkEffectEndName); }, 30.0f));
    EXPECT_EQ(m.MarkContainer->transform()->parent(), m.Grid().CurSlotStickyReels->transform());
    {
        // Landed: its trail out and the burst's face on.
        SymbolController* fly = flying();
        ASSERT_NE(fly, nullptr);
        EXPECT_FALSE(trail(*fly)->gameObject()->activeSelf());
        EXPECT_EQ(fly->SymbolSpriteName, Machine::MarkFlyLandedSprite);
    }
    {
        auto* burst = m.MarkContainer->transform()->Find(Machine::MarkEffectEndName)->gameObject();
        EXPECT_TRUE(burst->activeSelf());
        const auto track = burst->GetComponent<skeleton::SkeletonGraphic>()->state().GetCurrent(0);
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(track->animationName(), "animation8");
    }
    // Only then the spin ends, each of the three flights and landings with its sound.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") >= 1; }, 30.0f));
    EXPECT_EQ(std::count(scene.played.begin(), scene.played.end(), m.MarkFlyAu), 3);
    EXPECT_EQ(std::count(scene.played.begin(), scene.played.end(), m.MarkEndAu), 3);
    // The runs: symbol 3 through reel 0's marks, reel 1's 3, reel 2's mark and reel 3's 3; symbol 4 on reels 0-2.
    EXPECT_EQ(Win(kWayTop).RewardSymbolCount, 4);
    EXPECT_EQ(Win(kWayBottom).RewardSymbolCount, 4);
    EXPECT_EQ(Win(kWayFour).RewardSymbolCount, 3);
    // Awarded: the marks of 3 on the runs. Reel 4's mark of 4 lies after the run of 4 ended at reel 3.
    for (int cell : {0, 2, 10}) {
        ASSERT_NE(MarkOfCell(cell), nullptr) << cell;
        EXPECT_EQ(MarkOfCell(cell)->Id, 3) << cell;
        EXPECT_TRUE(MarkOfCell(cell)->IsAward) << cell;
    }
    ASSERT_NE(MarkOfCell(4), nullptr);
    EXPECT_FALSE(MarkOfCell(4)->IsAward);
    for (int cell : {1, 3}) EXPECT_EQ(MarkOfCell(cell), nullptr) << cell;
    EXPECT_TRUE(m.IsSpinStopEnd_MarkNeed);
    // Two symbols 3 per awarded mark, one above the other from the reel's row count on; the frame tops grow by two
    // symbol heights per mark.
    const float h = m.Grid().SymbolHeight();
    const std::map<int, int> marksOn = {{0, 2}, {2, 1}};
    for (int reel = 0; reel < 5; ++reel) {
        const auto found = marksOn.find(reel);
        const int marks = found == marksOn.end() ? 0 : found->second;
        const auto& stacked = m.StackedMarkSymbols[reel];
        ASSERT_EQ(stacked.size(), static_cast<std::size_t>(2 * marks)) << "reel " << reel;
        for (std::size_t i = 0; i < stacked.size(); ++i) {
            ASSERT_TRUE(stacked[i] && stacked[i]->CurSymbolData);
            EXPECT_EQ(stacked[i]->CurSymbolData->Id, 3);
            EXPECT_FLOAT_EQ(stacked[i]->transform()->localPosition().y,
                            m.Grid().CurSlotReelPosList[reel].y + h * (3.0f + static_cast<float>(i)));
        }
        EXPECT_FLOAT_EQ(m.Frame_TopFreespinRectList[static_cast<std::size_t>(reel)]->sizeDelta.y,
                        h * static_cast<float>(2 * marks) + Machine::FrameTopHeight)
            << "reel " << reel;
    }
    // The tip: symbol 3 over 4 x 1 x 2 x 1 ways (reel 0's four stacked symbols, reel 2's two) and their total.
    ASSERT_TRUE(StepUntil([&] { return !GroupTips().empty(); }, 20.0f));
    const std::int64_t bet = m.SpinRecord()->BetMultiplier;
    EXPECT_EQ(GroupTips()[0],
              "line:4:" + std::to_string(kPayThree * bet) + " (x8) = " + std::to_string(kPayThree * bet * 8));
    // The next spin takes the stacks and the grown tops down.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") >= 2; }, 30.0f));
    for (int reel = 0; reel < 5; ++reel) {
        EXPECT_TRUE(m.StackedMarkSymbols[reel].empty()) << reel;
        EXPECT_FLOAT_EQ(m.Frame_TopFreespinRectList[static_cast<std::size_t>(reel)]->sizeDelta.y, Machine::FrameTopHeight);
    }
    EXPECT_FALSE(m.IsSpinStopEnd_MarkNeed);
    // The series' end brings the base-game frame back.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") >= 1; }, 60.0f));
    EXPECT_TRUE(shows(0));
}

TEST_F(ZuvidararurudozScriptedTest, OutsideFreeSpinsTheReplysMarksAreIgnoredAndNothingIsStacked) {
    script = {MarkedReply};
    BuildAndBet();
    Land();
    auto& m = M();
    for (int cell = 0; cell < 15; ++cell) EXPECT_EQ(MarkOfCell(cell), nullptr) << cell;
    // Reel 0's plain 7 and 9 end the runs of 3 at once; the run of 4 is its own three cells.
    EXPECT_EQ(Win(kWayTop).RewardSymbolCount, 0);
    EXPECT_EQ(Win(kWayFour).RewardSymbolCount, 3);
    EXPECT_FALSE(m.IsSpinStopEnd_MarkNeed);
    for (int reel = 0; reel < 5; ++reel) EXPECT_TRUE(m.StackedMarkSymbols[reel].empty());
    // One cell on each of three reels: the pay alone.
    const std::string four = "line:3:" + std::to_string(kPayFour * m.SpinRecord()->BetMultiplier);
    EXPECT_TRUE(StepUntil([&] {
        const auto tips = GroupTips();
        return std::find(tips.begin(), tips.end(), four) != tips.end();
    }, 20.0f));
}

TEST_F(ZuvidararurudozScriptedTest, TwoWinsOnOneWayArePresentedEachWithItsOwnCells) {
    // Wilds on the middle rows of reels 0 and 1, then a 4: way 13 pays 4 over three reels and 3 over two.
    script = {[](ProtoMessage::SpinResp& r) {
        r.element = {7, 5, 10, 3, 10, 12, 12, 4, 8, 9, 9, 11, 6, 9, 11};
        r.line_pay = {Pay(kWayFour, 4, kPayFour), Pay(kWayFour, 3, kPayThree)};
        r.win_sum = kPayFour + kPayThree;
    }};
    BuildAndBet();
    Land();
    auto& m = M();
    ASSERT_EQ(m.Grid().CurLineRewardDataDic.Count(), 2u);
    const auto& four = **m.Grid().CurLineRewardDataDic.Find(SpinResultDecoding::WinPosition{0});
    const auto& three = **m.Grid().CurLineRewardDataDic.Find(SpinResultDecoding::WinPosition{1});
    EXPECT_EQ(four.PayIndex, kWayFour);
    EXPECT_EQ(three.PayIndex, kWayFour);
    EXPECT_EQ(four.RewardSymbolId, 4);
    EXPECT_EQ(four.RewardSymbolCount, 3);
    EXPECT_EQ(three.RewardSymbolId, 3);
    EXPECT_EQ(three.RewardSymbolCount, 2);
    // Every win's cells are lit: the middle rows of reels 0 to 2, the third by the 4's win alone.
    for (int reel = 0; reel < 3; ++reel)
        EXPECT_TRUE(m.Grid().CurReelSymbolResultListDic.at(reel)[1]->IsRewardEffect) << reel;
    EXPECT_FALSE(m.Grid().CurReelSymbolResultListDic.at(3)[1]->IsRewardEffect);
    // Each win has its own tip with its own amount.
    const std::int64_t bet = m.SpinRecord()->BetMultiplier;
    const std::string tipFour = "line:3:" + std::to_string(kPayFour * bet);
    const std::string tipThree = "line:2:" + std::to_string(kPayThree * bet);
    const auto shown = [&](const std::string& tip) {
        const auto tips = GroupTips();
        return std::find(tips.begin(), tips.end(), tip) != tips.end();
    };
    EXPECT_TRUE(StepUntil([&] { return shown(tipFour) && shown(tipThree); }, 20.0f)) << ::testing::PrintToString(GroupTips());
}

TEST_F(ZuvidararurudozScriptedTest, TheDecorationDrawFollowsTheRoomsWeights) {
    struct Case {
        std::vector<std::int32_t> weights;
        std::set<std::int32_t> drawn;
    };
    const Case cases[] = {
        // Draws 0 to 9 give mark 1, 10 to 99 a plain cell.
        {{10, 0, 0, 0, 0, 90}, {0, 1}},
        // Five weights only: every draw is a mark.
        {{1, 1, 1, 1, 1}, {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        room->sticky_list = c.weights;
        BuildAndBet();
        std::set<std::int32_t> drawn;
        for (int i = 0; i < 400; ++i) drawn.insert(M().MarkId_Random());
        EXPECT_EQ(drawn, c.drawn);
        engine::Object::Destroy(machine->transform()->parent()->parent()->gameObject());
        machine = nullptr;
        slottest::MachineFixture::Frames(2);
    }
}

TEST_F(ZuvidararurudozScriptedTest, WildsOnEveryReelButTheLastFillTheBowl) {
    // Wilds 12 on reels 1 and 3 (two on reel 3) and on reel 4.
    script = {[](ProtoMessage::SpinResp& r) { r.element = {7, 12, 9, 12, 12, 8, 10, 11, 12, 9, 6, 7, 8, 9, 10}; }};
    BuildAndBet();
    const std::int32_t before = M().Bowl.BowEffectWildCount;
    Land();
    EXPECT_EQ(M().Bowl.BowEffectWildCount, before + 3);
    EXPECT_TRUE(M().IsWildGetEffectEndNeed);
}

TEST_F(ZuvidararurudozScriptedTest, InFreeSpinsItsStickyLayerHoldsNoCellAndLandedWildsKeepTheirPictures) {
    room->left_free_spin_number = 3;
    room->feature_mode = 1;
    script = {[](ProtoMessage::SpinResp& r) { r.element = {7, 12, 9, 12, 12, 8, 10, 11, 12, 9, 6, 7, 8, 9, 10}; }};
    scene.startShows = true;
    BuildAndBet();
    auto& m = M();
    ASSERT_TRUE(m.Grid().CurSlotData->RewardsData->Sticky);
    EXPECT_FALSE(m.Grid().CurReelSymbolResultStickyListDic.has_value()) << "no sticky cell table";
    const std::int32_t before = m.Bowl.BowEffectWildCount;
    // Every frame of the free spin: its landed wilds show their pictures and none turns sticky.
    std::set<const SymbolController*> wilds;
    auto* watch = engine::GameObject::Create("Watch");
    watch->AddComponent<slottest::EachFrame>()->Run = [&] {
        if (!m.SpinRecord()->IsFreeSpin) return;
        for (std::int32_t reel = 0; reel < 5; ++reel) {
            for (const auto& cell : m.Grid().CurReelSymbolResultListDic[reel]) {
                if (!cell || !cell->CurSymbolData || cell->CurSymbolData->Id != 12) continue;
                wilds.insert(cell.get());
                EXPECT_TRUE(cell->SymbolIcon->gameObject()->activeSelf()) << "reel " << reel;
                EXPECT_FALSE(cell->IsSticky) << "reel " << reel;
            }
        }
    };
    Dispatcher::Dispatch("SpinFreeStartEndTip");
    LandQueued();
    watch->GetComponent<slottest::EachFrame>()->Run = nullptr;
    engine::Object::Destroy(watch);
    ASSERT_TRUE(m.SpinRecord()->IsFreeSpin);
    EXPECT_EQ(m.Bowl.BowEffectWildCount, before + 3);
    EXPECT_EQ(wilds.size(), 4u);
}

// ---- against the server

constexpr int kCode = 19;
constexpr std::int32_t kBet = 100;
// The machine side's seed wins picks within the two hundred spins.
constexpr std::uint64_t kSeed = 154;

class MachineZuvidararurudozTest : public picktest::PickMachineServerTest {
protected:
    void SetUp() override {
        PickMachineServerTest::SetUp();
        StartServer(kSeed);
    }

    Machine& M() { return *dynamic_cast<Machine*>(machine); }
};

TEST_F(MachineZuvidararurudozTest, TwoHundredSpinsWithTheirMarksAndPicksAddUp) {
    ASSERT_NO_FATAL_FAILURE(LoadBundle(kCode));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    Listen({"Svr_ChipsUpdate"});
    Enter(kCode, kBet, 25);
    ASSERT_NE(dynamic_cast<Machine*>(machine), nullptr);
    int marked = 0;
    const int picks = PlaysSpinsWithTheirPicks(200, kBet, M().PickFlow, Machine::PickItems, [&](const Played& last, bool free) {
        if (last.Spin->wild_multipliers.empty()) return;
        EXPECT_TRUE(free) << "marks only in free spins";
        marked += M().IsSpinStopEnd_MarkNeed ? 1 : 0;
    });
    EXPECT_GE(picks, 1);
    RecordProperty("picks", picks);
    RecordProperty("paying marks", marked);
}

TEST_F(MachineZuvidararurudozTest, ThePoolsShowAlikeInBothFramesAndTheFrameFollowsTheSeries) {
    ASSERT_NO_FATAL_FAILURE(LoadBundle(kCode));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    Enter(kCode, kBet, 25);
    auto& m = M();
    ASSERT_TRUE(StepUntil([&] { return m.JackpotPools.HasLists(); }, 10.0));
    Frames(2);
    for (std::size_t tier = 0; tier < 4; ++tier) {
        ASSERT_TRUE(m.JackPotValues[tier] && m.JackPotValues_Freespin[tier]);
        EXPECT_FALSE(m.JackPotValues[tier]->text.empty()) << tier;
        EXPECT_EQ(m.JackPotValues[tier]->text, m.JackPotValues_Freespin[tier]->text) << tier;
    }
    EXPECT_TRUE(m.JackpotBgListTransforms[0]->gameObject()->activeSelf());
    EXPECT_FALSE(m.JackpotBgListTransforms[1]->gameObject()->activeSelf());
    EXPECT_EQ(m.BowlEffectRect->anchoredPosition, m.BowlEffectRectPos[0]);
    m.JackpotBgSet(1);
    EXPECT_FALSE(m.JackpotBgListTransforms[0]->gameObject()->activeSelf());
    EXPECT_TRUE(m.JackpotBgListTransforms[1]->gameObject()->activeSelf());
    EXPECT_EQ(m.BowlEffectRect->anchoredPosition, m.BowlEffectRectPos[1]);
}

}  // namespace
