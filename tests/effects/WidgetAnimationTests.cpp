// The glyph widgets' canned animations, on real time while the game clock is stopped.

#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "tests/effects/EffectsFixture.h"
#include "ui/effects/numbers/IconNumberAuto.h"
#include "ui/effects/numbers/NumSprite.h"

namespace {

using effects_test::EffectsFixture;

// Puts one IconNumberAuto on a UI object and stops the game clock, so an animation that advanced
// by scaled time would stay at its first value and fail the checks below.
class WidgetAnimationTest : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        engine::Time::SetTimeScale(0.0f);  // a modal pop-up holds the game clock
        engine::RectTransform* self = UiObject("Widget");
        widget = self->gameObject()->AddComponent<IconNumberAuto>();
        widget->SelfSet = self;
        widget->IconSet = GlyphTemplate();
        widget->SpritesSet = Sheet({"num_1", "num_2"});
    }
    // Rounds to the nearest whole frame at 45 a second: 0.15 s is 6.75 frames, so 7 are run.
    // Checks after it therefore need some slack around a tween's end.
    static void Seconds(float s) { Frames(static_cast<int>(s * 45.0f + 0.5f)); }
    // Frames of 1/32 s, exact in binary, for checks on a tween's exact ends.
    static void Steps(int count) { Frames(count, 1.0f / 32.0f); }

    IconNumberAuto* widget = nullptr;
};

TEST_F(WidgetAnimationTest, NumberSetAndEffectGrowsTheWidgetFromNothing) {
    widget->NumberSetAndEffect(12, 30.0f, true, 0.25f);
    engine::Transform* self = widget->SelfSet->transform();
    // Checked before a frame has run: the start scale of zero and the new position must be set by
    // the call itself, or the widget would show at full size for a frame.
    EXPECT_EQ(self->localScale(), engine::Vector3::zero());
    EXPECT_EQ(self->localPosition(), (engine::Vector3{0, 30, 0}));
    // The growth lasts 0.25 s, which is 8 steps of 1/32 s, so 4 steps land exactly halfway.
    Steps(4);
    EXPECT_FLOAT_EQ(self->localScale().x, 0.5f);  // linear
    Steps(4);
    EXPECT_EQ(self->localScale(), engine::Vector3::one());
}

TEST_F(WidgetAnimationTest, ContainerScaleRunsThreeStepsThenCallsBack) {
    int completed = 0;
    engine::Transform* self = widget->SelfSet->transform();
    // With a null first argument it is the widget's own SelfSet that scales. The wait of 0.125 s
    // and the first step of 0.25 s make the 12 frames below.
    widget->ContainerScale(nullptr, 0.125f, 1.5f, 0.8f, 1.0f, 0.25f, [&] { ++completed; });
    Steps(12);  // 0.375 s: the first step is over, the second starts from 1.5
    EXPECT_FLOAT_EQ(self->localScale().x, 1.5f);
    Steps(8);
    EXPECT_FLOAT_EQ(self->localScale().x, 0.8f);
    EXPECT_EQ(completed, 0);
    Steps(4);  // the third takes half the duration
    EXPECT_NEAR(self->localScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(completed, 1);
}

TEST_F(WidgetAnimationTest, CanvasGroupFadesAndFadesBackOnce) {
    auto* group = widget->gameObject()->AddComponent<engine::CanvasGroup>();
    widget->CanvasGroupAphla(0.0f, 0.1f, 0.0f, 0.5f, 1.0f);
    // By now the fade to 0 is over and the return has not begun; 0.5 s later the alpha must be
    // back at 1.
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    widget->CanvasGroupAphla(0.3f, 0.0f, 0.0f, 0.0f, 1.0f);  // no time: at once, no fade-back
    EXPECT_FLOAT_EQ(group->alpha(), 0.3f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.3f);
}

TEST_F(WidgetAnimationTest, ACopyFliesAboveTheScreenAndIsDestroyedWhenItLands) {
    widget->NumberSet(12, false);
    engine::GameObject* layer = engine::GameObject::Create("Layer");
    int landed = 0;
    // Read before the move starts, since CopyMove also pulses the container: it must rise above
    // this value on the way and come back to it.
    const engine::Vector3 container = widget->Container->transform()->localScale();
    widget->CopyMove(0.5f, {300, 200, 0}, {0.7f, 0.7f, 0.7f}, true, layer->transform(), [&] { ++landed; });
    ASSERT_EQ(layer->transform()->childCount(), 1);
    // A Ref reads null once its object is destroyed, so the check after landing is valid; a raw
    // pointer would dangle there.
    engine::Ref<engine::GameObject> copy = layer->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(copy->GetComponent<engine::Canvas>()->sortingOrder, 100);
    EXPECT_FLOAT_EQ(copy->transform()->localScale().x, 0.7f);
    Seconds(0.15f);
    EXPECT_GT(widget->Container->transform()->localScale().x, container.x + 0.15f);  // the pulse
    // The two waits run 7 and 18 frames, about 0.56 s together, which is just past the flight of
    // 0.5 s.
    Seconds(0.4f);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(copy, nullptr);
    EXPECT_NEAR(widget->Container->transform()->localScale().x, container.x, 1e-3f);
}

}  // namespace
