// ReziVizura (machine 66) played on scripted replies at 45 frames per second: a charged series whose trigger won
// the count pick runs its re-spins out, opens the pick, whose answer turns the cards and adds its re-spins 3 s
// later ("SpinReAddPopEnd"), and then collects its chips with the extra multipliers the replies raised; the charged
// kind's banner holds the first re-spin, and a raised value rises on its chip before the spin ends.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/bus/CommonEventData.h"
#include "app/payloads/SpinEventData.h"
#include "machines/hold/SlotMachineController_ReziVizura.h"
#include "machines/hold/TipReSpinAddCound_66.h"
#include "platform/engine/objects/FindObjects.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Text.h"
#include "slots/engine/SymbolEffectController.h"
#include "tests/slots/PresentationTestSupport.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using ReziVizura = SlotMachineController_ReziVizura;

// The chip band on the fixture's definition: 13 the chip blank, 15 (x2 the bet) and the mini chip 27.
constexpr const char* kChips = R"(
    <SymbolData Id="13" Name="Chip" NName="Chip" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="15" Name="Chip2" NName="Chip_2_10" Type="0" Width="0" Height="0" X="0" Y="0" />
    <SymbolData Id="27" Name="MINI" NName="j_0_0" Type="0" Width="0" Height="0" X="0" Y="0" />
  </SymbolsData>)";

struct Heard : engine::IScreenListener {
    void Shown(std::string_view where, std::string_view text) override {
        if (where == HoldAndSpinMachine::ShownCollection && text.rfind("total ", 0) == 0)
            totals.emplace_back(text.substr(6));
        if (where == ReziVizura::ShownExtra) rises.emplace_back(text);
    }
    std::vector<std::string> totals, rises;
};

class ReziVizuraTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        const auto at = bundle.text.find("</SymbolsData>");
        ASSERT_NE(at, std::string::npos);
        bundle.text.replace(at, std::string("</SymbolsData>").size(), kChips);
        machineOf = [this] {
            auto* object = slottest::StickyMachineObject();
            // The pick pop-up: three cards, each a button with its animations.
            auto* tip = engine::GameObject::Create("TipReSpinAddCound_66", object);
            for (int i = 0; i < 3; ++i) {
                auto* card = engine::GameObject::Create("Card" + std::to_string(i + 1), tip);
                card->AddComponent<engine::RectTransform>();
                card->AddComponent<engine::Button>();
                cards[static_cast<std::size_t>(i)] = card->AddComponent<skeleton::SkeletonGraphic>();
                cards[static_cast<std::size_t>(i)]->animations =
                    "animation:1,animation1-1:1,animation1-2:1,animation2-1:1,animation2-2:1,animation3-1:1,"
                    "animation3-2:1";
            }
            pick = tip->AddComponent<TipReSpinAddCound_66>();
            // The charged kind's start banner and the "AddValue" banner.
            auto* start = engine::GameObject::Create("TipReSpin_2_Start", object);
            start->AddComponent<engine::RectTransform>();
            engine::GameObject::Create("Bg", start)->AddComponent<engine::RectTransform>();
            auto* addValue = engine::GameObject::Create("TipReSpin_2_AddValue", object);
            addValue->AddComponent<engine::RectTransform>();
            burst = engine::GameObject::Create("Effect", addValue)->AddComponent<skeleton::SkeletonGraphic>();
            burst->animations = "long:2";
            // The charged look's chip effect.
            auto* chipEffect = engine::GameObject::Create("Effect_14", object);
            chipEffect->AddComponent<engine::RectTransform>();
            auto* chipSkeleton = chipEffect->AddComponent<skeleton::SkeletonGraphic>();
            chipSkeleton->animations = "chip2-1:1,chip2-2:1,chip2-3:2,chip2-4:2";
            chipEffect->AddComponent<SymbolEffectController>()->EffectList.emplace_back(chipSkeleton);
            rezi = object->AddComponent<ReziVizura>();
            machine = rezi;
            // The bottom bar's answer to a re-spin count shown.
            Dispatcher::Register("SpinReAddEffect", Dispatcher::DispatchEventHandler(
                                                        this, "bar:SpinReAddEffect", [](std::shared_ptr<IEventData>) {
                                                            Dispatcher::Dispatch("SpinReAddEffectEnd");
                                                            return nullptr;
                                                        }));
            slottest::MachineFixture::Frames(8);
            return rezi;
        };
        engine::ScreenListener::Install(&heard);
    }
    void TearDown() override {
        engine::ScreenListener::Uninstall(&heard);
        PresentationTest::TearDown();
    }

    // A reply of the series: the grid, the re-spins left, the kind, the pick due, the extra multipliers by cell.
    void Reply(std::vector<std::int32_t> grid, int left, int bonus = 0, std::vector<std::int32_t> extras = {}) {
        script.push_back([=](ProtoMessage::SpinResp& reply) {
            reply.element = grid;
            reply.re_spin_num = left;
            reply.feature_mode = 3;
            reply.bonus = bonus;
            reply.chip_mutiplier = extras;
        });
    }
    std::string Playing(std::size_t card) const {
        const auto entry = cards[card]->state().GetCurrent(0);
        return entry ? entry->animationName() : "";
    }

    ReziVizura* rezi = nullptr;
    TipReSpinAddCound_66* pick = nullptr;
    std::array<skeleton::SkeletonGraphic*, 3> cards{};
    skeleton::SkeletonGraphic* burst = nullptr;
    Heard heard;
};

// Six chips on reels 0 and 1, the mini chip on the top row of reel 0.
const std::vector<std::int32_t> kSix = {27, 15, 1, 2, 3,  //
                                        15, 15, 4, 5, 6,  //
                                        15, 15, 7, 1, 2};
// Cell 1 (reel 1, top row) raised to 4 extra multipliers.
const std::vector<std::int32_t> kRaised = {0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

TEST_F(ReziVizuraTest, TheCountPicksAnswerTurnsTheCardsAndAddsItsReSpinsThreeSecondsLaterThenTheChipsAreCollected) {
    BuildAndBet();
    Listen({"SpinReAddPop", "SpinReAddPopEnd"});
    Reply(kSix, 3, 1);
    Reply(kSix, 2, 1, kRaised);
    Reply(kSix, 1, 1, kRaised);
    Reply(kSix, 0, 1, kRaised);
    Reply(kSix, 1, 0, kRaised);
    Reply(kSix, 0, 0, kRaised);
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReStartStartTip") == 1 && machine->SpinEventDataN->IsReSpinning; }));
    EXPECT_EQ(machine->SpinEventDataN->InReSpinType, ReziVizura::ChargedKind);
    EXPECT_TRUE(rezi->RespinCount_IsNeedAdd);

    // The re-spins run out: the pick opens once, with the clock stopped and no collection.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReAddPop") == 1; }));
    EXPECT_EQ(Count("SpinStart"), 4);
    EXPECT_EQ(heard.rises, std::vector<std::string>{"reel 2 row 1 +400"});
    for (int frame = 0; frame < 90; ++frame) Step();
    EXPECT_EQ(Count("SpinReAddPop"), 1);
    EXPECT_TRUE(heard.totals.empty()) << "the collection waits for the pick";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(pick->gameObject()->activeSelf());

    // The third card is tapped (a second tap is ignored) and the server answers 2.
    pick->OnSelect(2);
    pick->OnSelect(0);
    EXPECT_EQ(pick->TypeSelect_ClickIndex, 2);
    auto answer = std::make_shared<CommonEventData>();
    answer->Arg_Int = 2;
    Dispatcher::Dispatch(TipReSpinAddCound_66::AnswerEvent, answer);
    Step();
    EXPECT_EQ(Playing(2), "animation2-1");
    EXPECT_EQ((std::set<std::string>{Playing(0), Playing(1)}), (std::set<std::string>{"animation1-2", "animation3-2"}));
    for (int frame = 0; frame < 3 * 45 - 5; ++frame) Step();
    EXPECT_EQ(Count("SpinReAddPopEnd"), 0) << "the pick closes 3 s after the answer";
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReAddPopEnd") == 1; }, 0.5f));
    Step();
    const SpinEventData& spin = *machine->SpinEventDataN;
    EXPECT_EQ(spin.ReSpinCount, 2);
    EXPECT_EQ(spin.ReSpinCountSum, 5);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(pick->gameObject()->activeSelf());

    // Two more re-spins, then the collection: five chips of 2 x 100, cell 1's 4 x 100 more, and the mini, which
    // the replies left without a result, adds nothing.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReEndBackToGame") == 1; }));
    EXPECT_EQ(Count("SpinStart"), 6);
    EXPECT_EQ(Count("SpinReAddPop"), 1);
    ASSERT_FALSE(heard.totals.empty());
    EXPECT_EQ(heard.totals.back(), "1,400");
}

TEST_F(ReziVizuraTest, TheKindsBannerHoldsTheFirstReSpinAndARaisedValueRisesOnItsChipBeforeTheSpinEnds) {
    BuildAndBet();
    Reply(kSix, 3);
    Reply(kSix, 2, 0, kRaised);
    Reply(kSix, 1, 0, kRaised);
    Reply(kSix, 0, 0, kRaised);
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinReStartStartTip") == 1; }));
    Step();
    {
        // The copies held as the series opens loop the charged look's held effect.
        const auto& copy = (*rezi->CurReelSymbolResultStickyListDic)[1][2];
        ASSERT_TRUE(copy && copy->SymbolEffectLoop && !copy->SymbolEffectLoop->EffectList.empty());
        const auto looping = copy->SymbolEffectLoop->EffectList.front()->state().GetCurrent(0);
        EXPECT_EQ(looping ? looping->animationName() : "", "chip2-2");
    }
    ASSERT_TRUE(rezi->TipReSpin_2_Start_Rect);
    EXPECT_TRUE(rezi->TipReSpin_2_Start_Rect->gameObject()->activeSelf());
    const int spins = Count("SpinStart");
    // The banner scales in over 0.4 s, stands 2 s and scales out over 0.24 s.
    for (int frame = 0; frame < 45 * 5 / 2; ++frame) Step();
    EXPECT_EQ(Count("SpinStart"), spins) << "the first re-spin waits for the banner";
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == spins + 1; }, 1.0f));
    EXPECT_FALSE(rezi->TipReSpin_2_Start_Rect->gameObject()->activeSelf());

    // The first re-spin raised cell 1 (reel 1, top row) by 4 bets: its spin ends only after the "AddValue" step.
    const int ends = Count("SpinEnd");
    ASSERT_TRUE(StepUntil([&] { return rezi->TipReSpin_2_AddValue_Rect->gameObject()->activeSelf(); }, 10.0f));
    EXPECT_EQ(Count("SpinEnd"), ends);
    const auto playing = burst->state().GetCurrent(0);
    EXPECT_EQ(playing ? playing->animationName() : "", "long");
    engine::Text* rise = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        for (engine::Text* text : engine::FindObjectsOfType<engine::Text>())
            if (text->gameObject()->name() == "Rise") rise = text;
        return rise != nullptr;
    }));
    // The burst plays 0.3 s before the value rises.
    ASSERT_TRUE(StepUntil([&] { return !rise->text.empty(); }, 1.0f));
    EXPECT_EQ(rise->text, "+400");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == ends + 1; }, 5.0f));
    EXPECT_EQ(heard.rises, std::vector<std::string>{"reel 2 row 1 +400"});
    const auto& held = (*rezi->CurReelSymbolResultStickyListDic)[1];
    ASSERT_EQ(held.size(), 3u);
    ASSERT_NE(held[2], nullptr);
    const IconNumberAuto* label = HoldAndSpinMachine::LabelOf(*held[2]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Num(), (2 + 4) * 100) << "the chip's table value and its extra multiple";
    EXPECT_EQ(held[2]->SymbolSpriteNameSet, "14") << "the charged kind's look";
}

}  // namespace
