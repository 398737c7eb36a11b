// Machine 23, Vudozideva, on its shipped definition with scripted replies at 45 frames per second: a cash wild
// shows the server's value on its own cell and its coins fly to the win before the spin ends; retriggers queue
// their types, which play run after run with their own start pop-up; the start pop-up's panel follows the type.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "machines/freespin/SlotMachineController_Vudozideva.h"
#include "machines/freespin/TipFreeSpinStartStart_Vudozideva.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "slots/engine/symbols/SymbolController.h"
#include "tests/slots/PresentationTestSupport.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Vudozideva = SlotMachineController_Vudozideva;
using Tip = TipFreeSpinStartStart_Vudozideva;
using Rules = slotdef::Rules_Vudozideva;

// A window of plain symbols (cell n at reel n mod 5, row n div 5 from the top) with some cells replaced.
std::vector<std::int32_t> Window(const std::vector<std::pair<int, std::int32_t>>& cells) {
    std::vector<std::int32_t> window = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (const auto& [cell, id] : cells) window[static_cast<std::size_t>(cell)] = id;
    return window;
}

std::shared_ptr<ProtoMessage::WildMultiplier> Mark(std::int32_t multiplier, std::int32_t index) {
    auto mark = std::make_shared<ProtoMessage::WildMultiplier>();
    mark->multiplier = multiplier;
    mark->index = index;
    return mark;
}

class VudozidevaTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        const auto text = engine::Resources::LoadText("SlotMachines/SlotMachine_23_SlotData");
        ASSERT_TRUE(text.has_value());
        bundle.text = *text;
        machineOf = [this] { return BuildVudozideva(); };
    }

    Vudozideva* BuildVudozideva() {
        auto* screen = engine::GameObject::Create("Screen");
        auto* holder = engine::GameObject::Create("Machine", screen);
        auto* object = engine::GameObject::Create("Controller", holder);
        engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
        auto* tipObject = engine::GameObject::Create("TipFreeSpinStartStart", object);
        tipObject->AddComponent<engine::RectTransform>();
        for (const char* name : {"Continue", "Feature1", "Feature2", "Feature3"}) {
            auto* panel = engine::GameObject::Create(name, tipObject);
            panel->AddComponent<engine::RectTransform>();
            engine::GameObject::Create("Count", panel)->AddComponent<engine::Text>();
            engine::GameObject::Create("Ok", panel)->AddComponent<engine::Button>();
        }
        tip = tipObject->AddComponent<Tip>();
        tipObject->SetActive(false);
        if (withDropIn) {
            // The drop-in layer: a holder a reel; two wilds fall on the third reel.
            auto* layer = engine::GameObject::Create("SpinAfterEffect", object);
            for (int reel = 0; reel < 5; ++reel) {
                auto* holder = engine::GameObject::Create("Holder" + std::to_string(reel), layer);
                if (reel != 2) continue;
                for (const float y : {225.0f, -75.0f})
                    engine::GameObject::Create("Target", holder)->transform()->SetLocalPosition({0.0f, y, 0.0f});
            }
            layer->SetActive(false);
        }
        vudozideva = object->AddComponent<Vudozideva>();
        machine = vudozideva;
        slottest::MachineFixture::Frames(8);
        return vudozideva;
    }

    // Free spins of `type` resumed from the room with `left` spins and `queue` after them, their pop-up taken.
    void ResumeFreeSpins(std::int32_t type, std::int32_t left, std::vector<std::int32_t> queue = {}) {
        room->left_free_spin_number = left;
        room->feature_mode = type;
        room->forest_free_game_types = std::move(queue);
        BuildAndBet();
        ASSERT_TRUE(StepUntil([&] { return tip->gameObject()->activeSelf(); }, 2.0f));
        tip->OnNormalOk();
        ASSERT_TRUE(StepUntil([&] { return !tip->gameObject()->activeSelf(); }, 1.0f));
    }

    // The value label a result cell shows; none when it shows none.
    IconNumberAuto* LabelAt(std::int32_t reel, std::int32_t row) const {
        SymbolController* cell =
            machine->Grid().CurReelSymbolResultListDic.at(reel).at(static_cast<std::size_t>(row)).get();
        engine::GameObject* label = cell ? cell->SymbolIcon_GetChildren(Vudozideva::LabelName) : nullptr;
        return label ? label->GetComponent<IconNumberAuto>() : nullptr;
    }

    // A spin of a run of `type` whose wild of cell 7 has the reply's `marks`: it ends as it lands, unlabelled.
    void EndsAsItLands(std::int32_t type, std::vector<std::shared_ptr<ProtoMessage::WildMultiplier>> marks) {
        ResumeFreeSpins(type, 3);
        script.push_back([marks](ProtoMessage::SpinResp& reply) {
            reply.element = Window({{7, 14}});
            reply.wild_multipliers = marks;
        });
        const int ends = Count("SpinEnd");
        LandQueued();
        EXPECT_GT(Count("SpinEnd"), ends);
        EXPECT_FALSE(vudozideva->IsCashBonusEffect);
        EXPECT_EQ(LabelAt(2, 2), nullptr);
    }

    // The pays the line tip showed (with their frames) on a base spin whose `scatters` win free spins of `type`, once
    // `count` showed.
    std::vector<std::pair<std::string, long long>> ScatterTips(const std::vector<std::pair<int, std::int32_t>>& scatters,
                                                               std::int32_t type, std::size_t count) {
        BuildAndBet();
        script.push_back([&](ProtoMessage::SpinResp& reply) {
            reply.element = Window(scatters);
            reply.free_spin_num = Rules::RunLength(type);
            reply.feature_mode = type;
        });
        const std::size_t before = scene.log.size();
        Land();
        std::vector<std::pair<std::string, long long>> tips;
        StepUntil([&] {
            tips.clear();
            for (std::size_t i = before; i < scene.log.size(); ++i) {
                if (scene.log[i].rfind("line:", 0) == 0 && scene.log[i] != "line:over") tips.emplace_back(scene.log[i], scene.frames[i]);
            }
            return tips.size() >= count;
        }, 10.0f);
        return tips;
    }

    Vudozideva* vudozideva = nullptr;
    Tip* tip = nullptr;
    bool withDropIn = false;
};

TEST_F(VudozidevaTest, ACashWildShowsTheServersValueOnItsCellAndItsCoinsFlyBeforeSpinEnd) {
    ResumeFreeSpins(2, 3);
    // Cell 7 (reel 2, second row from the top) is a wild of multiplier 5; cell 0 is a wild without an entry; the
    // entry of cell 12 names no wild.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Window({{7, 14}, {0, 14}});
        reply.wild_multipliers = {Mark(5, 7), Mark(3, 12)};
        reply.win_sum = 500;
    });
    const int ends = Count("SpinEnd");
    ASSERT_TRUE(StepUntil([&] { return vudozideva->IsCashBonusEffect; }, 20.0f));
    const std::int64_t bet = machine->SpinRecord()->Bet;
    ASSERT_GT(bet, 0);
    IconNumberAuto* label = LabelAt(2, 2);
    ASSERT_NE(label, nullptr) << "the wild of cell 7 shows its value";
    EXPECT_EQ(label->Num(), 5 * bet);
    EXPECT_EQ(LabelAt(0, 3), nullptr) << "a wild without an entry shows nothing";
    EXPECT_EQ(LabelAt(2, 1), nullptr) << "an entry on a cell without a wild shows nothing";
    ASSERT_EQ(vudozideva->CashBonusCoinAddEffectRectList.size(), 1u);
    EXPECT_EQ(Count("SpinEnd"), ends) << "the spin ends after the coins have flown";
    const long long flying = engine::Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends; }, 5.0f));
    EXPECT_GE(engine::Time::frameCount() - flying, static_cast<long long>((Vudozideva::CoinFlightSeconds +
                                                                           Vudozideva::LabelsGoneSeconds) * 45.0f) - 1);
    EXPECT_EQ(LabelAt(2, 2), nullptr) << "the label went with its coins";
    EXPECT_TRUE(vudozideva->CashBonusCoinAddEffectRectList.empty());
}

TEST_F(VudozidevaTest, ACashRunWhoseReplyListsNoMultipliersEndsItsSpinAsItLands) {
    EndsAsItLands(2, {});
}

TEST_F(VudozidevaTest, AnExtraWildsRunsWildsCarryNoCash) { EndsAsItLands(1, {Mark(5, 7)}); }

// At a bet of 100: four wild-bonus scatters pay 5 x 100, three cash-bonus scatters 2 x 100.
TEST_F(VudozidevaTest, ThreeCashBonusScattersShowTheirOwnPay) {
    const auto tips = ScatterTips({{0, 13}, {6, 13}, {13, 13}}, Rules::CashWilds, 1);
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips[0].first, "line:3:200");
}

TEST_F(VudozidevaTest, ATriggerOfBothFeaturesShowsTheCashBonusPayOneDelayAfterTheWildBonusPay) {
    const auto tips = ScatterTips({{0, 12}, {6, 12}, {12, 12}, {18, 12}, {4, 13}, {8, 13}, {15, 13}}, Rules::Both, 2);
    ASSERT_GE(tips.size(), 2u);
    EXPECT_EQ(tips[0].first, "line:4:500");
    EXPECT_EQ(tips[1].first, "line:3:200");
    EXPECT_NEAR(static_cast<double>(tips[1].second - tips[0].second), machine->LineEffectDelaySet * 45.0, 2.0);
}

TEST_F(VudozidevaTest, AFreshExtraWildsRunsFirstSpinTurnsWhileItsWildsFallOntoTheirTargetsAndLand) {
    withDropIn = true;
    BuildAndBet();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Window({{0, 12}, {6, 12}, {13, 12}});
        reply.free_spin_num = 8;
        reply.feature_mode = Rules::ExtraWilds;
    });
    Land();
    ASSERT_TRUE(StepUntil([&] { return tip->gameObject()->activeSelf(); }, 10.0f));
    tip->OnNormalOk();
    const int started = Count("SpinStart");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") > started; }, 10.0f));
    const long long spinAt = engine::Time::frameCount();
    engine::Transform* holder = vudozideva->transform()->Find("SpinAfterEffect/Holder2");
    ASSERT_NE(holder, nullptr);
    const auto child = [holder](const char* name) -> engine::Transform* {
        for (int i = 0; i < holder->childCount(); ++i) {
            if (holder->GetChild(i)->gameObject()->name() == name) return holder->GetChild(i);
        }
        return nullptr;
    };
    // The first wild grows at the start y above the window and falls to its target, then lands.
    ASSERT_TRUE(StepUntil([&] { return child(Vudozideva::DropWildName) != nullptr; }, 2.0f));
    engine::Transform* wild = child(Vudozideva::DropWildName);
    EXPECT_FLOAT_EQ(wild->localPosition().y, vudozideva->SpinAfterFreespinEffectIntialY);
    EXPECT_GT(vudozideva->SpinAfterFreespinEffectIntialY, 225.0f);
    ASSERT_TRUE(StepUntil([&] { return child(Vudozideva::DropLandingName) != nullptr; }, 3.0f));
    EXPECT_NEAR(child(Vudozideva::DropLandingName)->localPosition().y, 225.0f, 0.5f);
    EXPECT_FALSE(machine->Grid().IsReelStopEffectComplete) << "the reels turn while the wilds fall";
    // Both wilds land and go; the spin ends no sooner than the drop-in's 8.9 s.
    const int ends = Count("SpinEnd");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends; }, 15.0f));
    EXPECT_GE(engine::Time::frameCount() - spinAt, static_cast<long long>(8.9f * 45.0f) - 2);
    EXPECT_EQ(child(Vudozideva::DropWildName), nullptr);
    EXPECT_EQ(child(Vudozideva::DropLandingName), nullptr);
    EXPECT_EQ(vudozideva->SpinAfterFreespinEffectLists[1], std::vector<float>({225.0f, -75.0f}));
}

// What the machine reports it shows at one place.
class Heard : public engine::IScreenListener {
public:
    explicit Heard(std::string where) : where_(std::move(where)) { engine::ScreenListener::Install(this); }
    ~Heard() override { engine::ScreenListener::Uninstall(this); }
    void Shown(std::string_view where, std::string_view text) override {
        if (where == where_) texts.emplace_back(text);
    }
    std::vector<std::string> texts;

private:
    std::string where_;
};

TEST_F(VudozidevaTest, EachScatterKindLandsWhileItCanTriggerAndEitherOneShortStartsTheAnticipation) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::int32_t>> scatters;
        bool anticipated;
        std::vector<std::string> landings;
    };
    const std::vector<Case> cases = {
        {"two cash-bonus scatters on reels 1 and 2, no wild-bonus scatter",
         {{0, 13}, {6, 13}},
         true,
         {"cash-bonus on reel 1", "cash-bonus on reel 2"}},
        {"two wild-bonus scatters", {{0, 12}, {6, 12}}, true, {"wild-bonus on reel 1", "wild-bonus on reel 2"}},
        {"one of each kind", {{0, 12}, {6, 13}}, false, {"wild-bonus on reel 1", "cash-bonus on reel 2"}},
        {"a cash-bonus scatter alone on reel 4: too late to trigger", {{3, 13}}, false, {}},
        {"none", {}, false, {}},
    };
    BuildAndBet();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Heard heard(Vudozideva::ShownScatterLanding);
        script.push_back([&c](ProtoMessage::SpinResp& reply) { reply.element = Window(c.scatters); });
        Land();
        EXPECT_EQ(machine->Grid().IsScaterReelEffectEver, c.anticipated);
        EXPECT_EQ(heard.texts, c.landings);
        ASSERT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsSpinning; }, 10.0f));
        StepUntil([] { return false; }, 3.0f);
    }
}

TEST_F(VudozidevaTest, RetriggersQueueTheirTypesWhichPlayInOrderWithTheirOwnPopUpAfterTheRunningRun) {
    ResumeFreeSpins(1, 2);
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Window({{0, 12}, {6, 12}, {13, 13}, {2, 12}});
        reply.free_spin_num = 16;
        reply.feature_mode = 3;
    });
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Window({{0, 13}, {6, 13}, {2, 13}});
        reply.free_spin_num = 8;
        reply.feature_mode = 2;
    });
    // Both spins of the running run are played; the queue takes their types and no spins are added.
    ASSERT_TRUE(StepUntil([&] { return tip->gameObject()->activeSelf(); }, 40.0f));
    const SpinEventData& spin = *machine->SpinRecord();
    EXPECT_EQ(vudozideva->IconNumberAuto_FeaturesString, "32");
    EXPECT_EQ(spin.InFreeSpinType, 3);
    EXPECT_EQ(spin.FreeSpinCount, 16);
    EXPECT_TRUE(tip->Feature_3_BgRect->gameObject()->activeSelf());
    EXPECT_EQ(tip->Feature_3_CountTex->text, "16");
    EXPECT_EQ(*vudozideva->Queue(), std::vector<std::int32_t>({2}));
    // While the run's start pop-up is open no spin of it goes out.
    const int started = Count("SpinStart");
    for (int frame = 0; frame < 45 * 5; ++frame) Step();
    EXPECT_EQ(Count("SpinStart"), started) << "no spin while the queued run's pop-up is open";
    ASSERT_TRUE(tip->gameObject()->activeSelf());
    tip->OnNormalOk();
    ASSERT_TRUE(StepUntil([&] { return !tip->gameObject()->activeSelf(); }, 1.0f));
    // The type-3 run's sixteen spins, then the type-2 run's eight, then the end pop-up with the count of all runs.
    ASSERT_TRUE(StepUntil([&] { return tip->gameObject()->activeSelf() && spin.InFreeSpinType == 2; }, 120.0f));
    EXPECT_EQ(spin.FreeSpinCount, 8);
    EXPECT_TRUE(tip->Feature_2_BgRect->gameObject()->activeSelf());
    EXPECT_TRUE(vudozideva->Queue()->empty());
    const int runEnds = Count("SpinFreeEndStartTip");
    tip->OnContinueOk();
    ASSERT_TRUE(StepUntil([&] { return !tip->gameObject()->activeSelf(); }, 1.0f));
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndStartTip") > runEnds; }, 90.0f));
    EXPECT_EQ(spin.FreeSpinCountSum, 2 + 16 + 8);
    EXPECT_EQ(spin.FreeSpinCount, 0);
}

// The round check counts the spins of the runs still queued among the series' spins left, as the server does: the
// record holds them from the room's queue, adds a retrigger's run and drops the run taken up.
TEST_F(VudozidevaTest, TheRoundRecordCountsTheSpinsOfTheQueuedRunsAsTheQueueChanges) {
    ResumeFreeSpins(1, 2, {3});
    EXPECT_EQ(vudozideva->Recorded.FreeSpinsQueued, 16) << "a type-3 run from the room";
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Window({{0, 13}, {6, 13}, {2, 13}});
        reply.free_spin_num = 8;
        reply.feature_mode = 2;
    });
    script.push_back([](ProtoMessage::SpinResp& reply) { reply.element = Window({}); });
    ASSERT_TRUE(StepUntil([&] { return vudozideva->Queue()->size() == 2; }, 20.0f));
    EXPECT_EQ(vudozideva->Recorded.FreeSpinsQueued, 16 + 8) << "the retrigger's type-2 run queued";
    const SpinEventData& spin = *machine->SpinRecord();
    ASSERT_TRUE(StepUntil([&] { return tip->gameObject()->activeSelf() && spin.InFreeSpinType == 3; }, 40.0f));
    EXPECT_EQ(vudozideva->Recorded.FreeSpinsQueued, 8) << "the type-3 run taken up";
}

TEST_F(VudozidevaTest, TheStartPopUpShowsThePanelOfTheTypeWithItsCount) {
    BuildAndBet();
    Listen({"SpinFreeStartEndTip"});
    struct Case {
        std::int32_t type, count;
        std::size_t panel;
    };
    for (const Case c : {Case{3, 16, 3}, Case{0, 5, 0}, Case{2, 8, 2}, Case{7, 4, 0}}) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        machine->SpinRecord()->InFreeSpinType = c.type;
        machine->SpinRecord()->FreeSpinCount = c.count;
        machine->SpinRecord()->FreeSpinType = c.type;
        tip->gameObject()->SetActive(true);
        tip->Show(machine->SpinRecord());
        const std::vector<engine::RectTransform*> panels = {tip->Continue_BgRect.get(), tip->Feature_1_BgRect.get(),
                                                            tip->Feature_2_BgRect.get(), tip->Feature_3_BgRect.get()};
        const std::vector<engine::Text*> counts = {tip->Continue_CountTex.get(), tip->Feature_1_CountTex.get(),
                                                   tip->Feature_2_CountTex.get(), tip->Feature_3_CountTex.get()};
        for (std::size_t i = 0; i < panels.size(); ++i)
            EXPECT_EQ(panels[i]->gameObject()->activeSelf(), i == c.panel) << "panel " << i;
        EXPECT_EQ(counts[c.panel]->text, std::to_string(c.count));
        // Either OK closes it alike.
        const int closed = Count("SpinFreeStartEndTip");
        if (c.panel == 0) {
            tip->OnContinueOk();
        } else {
            tip->OnNormalOk();
        }
        EXPECT_EQ(machine->SpinRecord()->FreeSpinType, 0);
        EXPECT_TRUE(StepUntil([&] { return Count("SpinFreeStartEndTip") > closed; }, 1.0f));
    }
}

}  // namespace
