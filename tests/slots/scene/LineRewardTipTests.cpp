// The win line tip: which panel each win group takes and which panel it sends away, the icons' sizes, the no-win
// blink, the slides while the game clock is stopped, and a strip that is inactive.

#include "slots/scene/tips/LineRewardTip.h"

#include <gtest/gtest.h>

#include "platform/engine/resources/Sprite.h"
#include "slots/scene/GamePlayTipsLayout.h"
#include "tests/slots/scene/TipsFixture.h"

namespace {

using tipstest::TipsFixture;

class LineRewardTipTest : public TipsFixture {
protected:
    void SetUp() override {
        TipsFixture::SetUp();
        parent = engine::GameObject::Create("Bottom");
        tip = GamePlayTipsLayout::AttachLineRewardTip(*parent);
        Frames(1);  // Start: the reset with the scales captured
    }
    // A spin start as the controller runs it, with the good-luck panel all the way in.
    void SpinStart() {
        tip->StartIntial();
        tip->PlayEffect_GoodLuck();
        RunFor(0.7f);
    }
    void Group(const std::string& amount) { tip->PlayEffect_GroupLine("3", icon, amount, 0.14f); }
    engine::GameObject* Panel(int n) const { return tip->Tips[static_cast<std::size_t>(n - 1)]; }

    engine::GameObject* parent = nullptr;
    LineRewardTip* tip = nullptr;
    std::shared_ptr<engine::Sprite> icon = engine::Sprite::Placeholder("Symbol_7", 200.0f, 100.0f);
};

TEST_F(LineRewardTipTest, GroupsAlternatePanelTwoOneTwoAndEachSendsThePreviousAway) {
    SpinStart();
    EXPECT_FLOAT_EQ(Y(tip->TipGoodLuck), 0.0f);
    struct Step {
        const char* sentence;
        int shownPanel;
        float goodLuck, panel1, panel2;
    };
    const Step steps[] = {
        {"the first group takes panel 2 and sends the good-luck panel up", 2, 40.0f, -40.0f, 0.0f},
        {"the second takes panel 1 and sends panel 2 up", 1, 40.0f, 0.0f, 40.0f},
        {"the third takes panel 2 again and sends panel 1 up", 2, 40.0f, 40.0f, 0.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.sentence);
        Group("1,000");
        EXPECT_EQ(tip->Index, step.shownPanel - 1);
        RunFor(0.7f);
        EXPECT_FLOAT_EQ(Y(tip->TipGoodLuck), step.goodLuck);
        EXPECT_FLOAT_EQ(Y(Panel(1)), step.panel1);
        EXPECT_FLOAT_EQ(Y(Panel(2)), step.panel2);
    }
    EXPECT_EQ(tip->WinTex2->text, "WINS");
    EXPECT_EQ(tip->WinAmountTex2->text, "1,000");
    EXPECT_EQ(tip->SymbolCountTex2->text, "3");
    EXPECT_EQ(ShownAt(LineRewardTip::ShownAt).back(), "3 WINS 1,000");
}

TEST_F(LineRewardTipTest, APanelAtMinusThirtyOrLowerStaysWhereItIs) {
    tip->StartIntial();  // the good-luck panel waits below and is never called in
    Group("10");
    RunFor(0.7f);
    EXPECT_FLOAT_EQ(Y(tip->TipGoodLuck), -40.0f) << "a waiting panel is not sent up";
    struct Case {
        const char* sentence;
        float before, after;
    };
    const Case cases[] = {{"panel 2 at -30 is left there", -30.0f, -30.0f},
                          {"panel 2 at -29 counts as on screen and goes up", -29.0f, 40.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        tip->Index = 1;  // panel 2 was used last
        tween::TweenManager::Kill(Panel(2)->transform());
        Panel(2)->transform()->SetLocalPosition({0.0f, c.before, 0.0f});
        Group("20");  // panel 1
        RunFor(0.7f);
        EXPECT_FLOAT_EQ(Y(Panel(2)), c.after);
        EXPECT_FLOAT_EQ(Y(Panel(1)), 0.0f);
    }
}

TEST_F(LineRewardTipTest, IconsAreSizedByNativeSizeOrByTheirLayoutElement) {
    tip->SymbolIconIco1->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    auto* element = tip->SymbolIconIco2_2->gameObject()->AddComponent<engine::LayoutElement>();
    tip->SymbolIconIco2LE_2 = element;
    tip->Intial();  // captures (2, 2, 1) for panel 1's first icon
    const auto second = engine::Sprite::Placeholder("Symbol_8", 120.0f, 80.0f);

    // Panel 2, three-icon form: a null third sprite hides the third icon.
    tip->PlayEffect_GroupLine("", icon, second, nullptr, "500");
    EXPECT_TRUE(tip->SymbolIconIco2_2->gameObject()->activeSelf());
    EXPECT_FALSE(tip->SymbolIconIco2_3->gameObject()->activeSelf());
    EXPECT_NEAR(element->preferredWidth, 120.0f * 0.14f, 1e-4f);
    EXPECT_NEAR(element->preferredHeight, 80.0f * 0.14f, 1e-4f);
    EXPECT_FLOAT_EQ(tip->SymbolIconIco2_2->transform()->localScale().x, 1.0f) << "an element keeps the scale";
    EXPECT_EQ(ShownAt(LineRewardTip::ShownAt).back(), "WINS 500") << "gift groups have no count";

    // Panel 1, one-icon form at 0.2: native size and the captured scale times 0.2.
    tip->PlayEffect_GroupLine("4", icon, "900", 0.2f);
    const engine::Vector3 scale = tip->SymbolIconIco1->transform()->localScale();
    EXPECT_NEAR(scale.x, 0.4f, 1e-5f);
    EXPECT_NEAR(scale.z, 0.2f, 1e-5f);
    EXPECT_EQ(tip->SymbolIconIco1->sprite, icon);

    // Panel 2 again, one-icon form after the three-icon one: the extras are hidden again.
    tip->PlayEffect_GroupLine("5", icon, "1,200", 0.14f);
    EXPECT_FALSE(tip->SymbolIconIco2_2->gameObject()->activeSelf());
    EXPECT_FALSE(tip->SymbolIconIco2_3->gameObject()->activeSelf());
}

TEST_F(LineRewardTipTest, TheNoWinTextBlinksFromHalfASecondUntilTheNextReset) {
    SpinStart();
    tip->PlayEffect_GameOver();
    const float called = Now();
    EXPECT_TRUE(tip->ContainerGameOver->activeSelf());
    EXPECT_EQ(ShownAt(LineRewardTip::ShownAt).back(), tip->GameOverTex->text);
    RunFor(0.45f);
    EXPECT_FLOAT_EQ(tip->GameOverTex->color.a, 1.0f) << "no blink before 0.5 s";
    while (tip->GameOverTex->color.a > 0.0f && Now() - called < 2.0f) Frames(1);
    EXPECT_NEAR(Now() - called, 0.6f, 0.05f) << "faded out from 0.5 s in 0.1 s";
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(tip->GameOverTex->color.a, 1.0f) << "and back in half a second later";
    EXPECT_FLOAT_EQ(Y(tip->TipGameOver), 0.0f);
    EXPECT_FLOAT_EQ(Y(tip->TipGoodLuck), 40.0f);

    tip->StartIntial();
    EXPECT_FALSE(tip->ContainerGameOver->activeSelf());
    EXPECT_FLOAT_EQ(tip->GameOverTex->color.a, 1.0f);
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(tip->GameOverTex->color.a, 1.0f) << "the blink has stopped";
}

TEST_F(LineRewardTipTest, WhileTheGameClockIsStoppedOnlyTheGoodLuckSlideHalts) {
    tip->StartIntial();
    tip->PlayEffect_GoodLuck();
    Frames(1);  // under way, still below -30
    engine::Time::SetTimeScale(0.0f);
    const float halted = Y(tip->TipGoodLuck);
    Group("100");  // panel 2; the good-luck panel is below -30 and stays
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(Y(tip->TipGoodLuck), halted);
    EXPECT_FLOAT_EQ(Y(Panel(2)), 0.0f) << "the win slide completes on real time";
    tip->PlayEffect_GameOver();
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(Y(tip->TipGameOver), 0.0f);
}

TEST_F(LineRewardTipTest, AnInactiveStripShowsNothingAndKeepsItsIndex) {
    SpinStart();
    tip->gameObject()->SetActive(false);
    const std::size_t reports = shown.size();
    Group("100");
    tip->PlayEffect_GroupLine("3", icon, icon, icon, "100");
    tip->PlayEffect_GameOver();
    tip->PlayEffect_GoodLuck();
    EXPECT_EQ(tip->Index, 0);
    EXPECT_EQ(shown.size(), reports);
    EXPECT_FALSE(tip->ContainerGameOver->activeSelf());
    EXPECT_EQ(tip->WinAmountTex2->text, "");
}

}  // namespace
