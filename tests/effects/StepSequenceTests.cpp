// The step-sequence effects stepped frame by frame (frames of 1/32 s, exact in binary).

#include "platform/engine/ui/CanvasGroup.h"
#include "platform/tween/Ease.h"
#include "tests/effects/EffectsFixture.h"
#include "ui/effects/sequence/TipEffect_ECG.h"
#include "ui/effects/sequence/TipEffect_MeshShape.h"

namespace {

using effects_test::EffectsFixture;
using Utils::Effect::MeshParallelogram;
using Utils::Effect::MeshTrapezoid;
using Utils::Effect::TipEffect_ECG;
using Utils::Effect::TipEffect_MeshShape;

// Sixteen steps add up to exactly 0.5 s, which lets a test stand right on a delay or a window's
// end and then go one step beyond it.
constexpr float kStep = 1.0f / 32.0f;
// TipEffect_ECG stores its eases as integers of the tween library's enum, while
// TipEffect_MeshShape takes EasingFunction::Ease; the two are not interchangeable.
constexpr auto kLinear = static_cast<std::int32_t>(tween::Ease::Linear);

class StepSequenceTest : public EffectsFixture {
protected:
    static void Steps(int count) { Frames(count, kStep); }

    // The defaults give one valid scale channel of two steps. Tests change single fields before
    // OnShow, which is where the arrays are checked and the total time is worked out.
    TipEffect_ECG* MakeEcg() {
        engine::RectTransform* rect = UiObject("Heart");
        auto* ecg = rect->gameObject()->AddComponent<TipEffect_ECG>();
        ecg->RectBase = rect;
        ecg->ScaleEnable = true;
        ecg->ScaleDelay = 0.5f;
        ecg->ScaleTargets = {1.2f, 1.0f};
        ecg->ScaleTimes = {0.1f, 0.2f};
        // An offset is the pause after its own step, not before it. Counted from the end of the
        // delay, the first step runs from 0 to 0.1 s, the second from 0.15 to 0.35 s, and the last
        // pause ends at 0.65 s; with the delay of 0.5 s that is the 1.15 s of a cycle.
        ecg->ScaleOffsets = {0.05f, 0.3f};
        ecg->ScaleEases = {kLinear, kLinear};
        return ecg;
    }

    // Sets up only the top channel, from 0 to 0.5 over a window of 1 + 1 = 2 s. The caller must
    // still assign the modifier that is to be written.
    TipEffect_MeshShape* MakeMeshShape(engine::GameObject* object) {
        auto* shape = object->AddComponent<TipEffect_MeshShape>();
        shape->EnableTop = true;
        shape->Starts_Top = {0.0f};
        shape->Ends_Top = {0.5f};
        shape->Times_Top = {1.0f};
        shape->Offsets_Top = {1.0f};
        shape->Eases_Top = {EasingFunction::Ease::Linear};
        return shape;
    }
};

TEST_F(StepSequenceTest, EcgStartsAChannelAfterItsDelayWithItsStepsChained) {
    TipEffect_ECG* ecg = MakeEcg();
    engine::Transform* heart = ecg->RectBase->transform();
    ecg->OnShow();
    EXPECT_NEAR(ecg->totalTime, 1.15f, 1e-6f);  // 0.5 + 0.3 + 0.35
    Steps(16);                                  // 0.5 s: not yet beyond the delay
    EXPECT_EQ(tween::TweenManager::ActiveCount(heart), 0);
    Steps(1);
    // Both steps are created as soon as the run starts, the second with a delay of its own, so two
    // tweens are active at once.
    EXPECT_EQ(tween::TweenManager::ActiveCount(heart), 2);
    EXPECT_TRUE(ecg->isEffecting_Scale);
    EXPECT_EQ(ecg->effectCount_Scale, 1);
    Steps(3);  // 0.125 s into the run: the first step (0.1 s) is over, the second waits until 0.15 s
    EXPECT_NEAR(heart->localScale().x, 1.2f, 1e-4f);
    Steps(6);  // 0.3125 s: the second is 0.1625 s into its 0.2 s
    EXPECT_NEAR(heart->localScale().x, 1.2f - 0.2f * 0.8125f, 1e-4f);
    // 0.375 s into the run, past the 0.35 s at which the second step ends.
    Steps(2);
    EXPECT_NEAR(heart->localScale().x, 1.0f, 1e-4f);
}

TEST_F(StepSequenceTest, EcgCountsRunsPerCycleUntilTheNextHide) {
    TipEffect_ECG* ecg = MakeEcg();
    ecg->ScaleCount = 2;
    ecg->OnShow();
    // Five cycles would allow five runs, so a count of 2 shows that the limit holds.
    Steps(32 * 6);  // five cycles of 1.15 s
    EXPECT_EQ(ecg->effectCount_Scale, 2);
    ecg->Unload(true);
    ecg->OnHide(false);
    EXPECT_EQ(ecg->effectCount_Scale, 0);
    // The count is back at 0 after the hide, so the effect plays its two runs again.
    ecg->OnShow();
    Steps(32 * 6);
    EXPECT_EQ(ecg->effectCount_Scale, 2);
}

// A form is used when it has as many targets as there are eases, here two. The vector list has two
// entries and the plain list one, so the vector form plays.
TEST_F(StepSequenceTest, EcgChoosesTheScaleFormWhoseLengthMatchesTheSteps) {
    TipEffect_ECG* ecg = MakeEcg();
    engine::Transform* heart = ecg->RectBase->transform();
    // Without a delay the channel starts on the first step.
    ecg->ScaleDelay = 0.0f;
    ecg->ScaleVTargets = {{2, 3, 4}, {2, 3, 4}};
    ecg->ScaleTargets = {1.0f};
    ecg->OnShow();
    Steps(10);
    EXPECT_NEAR(heart->localScale().y, 3.0f, 1e-4f);  // vector form: two entries for two eases

    TipEffect_ECG* none = MakeEcg();
    none->ScaleDelay = 0.0f;
    none->ScaleTargets = {1.0f};  // neither form matches: no tween, the run still counts
    none->OnShow();
    Steps(1);
    EXPECT_EQ(tween::TweenManager::ActiveCount(none->RectBase->transform()), 0);
    EXPECT_EQ(none->effectCount_Scale, 1);
}

// Both channels are switched on with complete arrays, so the only thing that keeps the anchored
// position at (1, 2) is that the position channel takes precedence.
TEST_F(StepSequenceTest, EcgPositionChannelWinsOverAnchorAndHidingRestores) {
    TipEffect_ECG* ecg = MakeEcg();
    ecg->ScaleEnable = false;
    ecg->LPosEnable = true;
    ecg->LPosTargets = {{10, 0, 0}};
    ecg->LPosTimes = {0.1f};
    ecg->LPosOffsets = {0.0f};
    ecg->LPosEases = {kLinear};
    ecg->AnchorEnable = true;
    ecg->AnchorTargets = {{50, 50}};
    ecg->AnchorTimes = {0.1f};
    ecg->AnchorOffsets = {0.0f};
    ecg->AnchorEases = {kLinear};
    ecg->RectBase->anchoredPosition = {1, 2};
    ecg->OnShow();
    // 0.25 s, well past the 0.1 s the move takes.
    Steps(8);
    EXPECT_NEAR(ecg->RectBase->transform()->localPosition().x, 10.0f, 1e-4f);
    EXPECT_EQ(ecg->RectBase->anchoredPosition, (engine::Vector2{1, 2}));
    ecg->Unload(true);
    ecg->OnHide(false);
    EXPECT_EQ(ecg->RectBase->transform()->localPosition(), engine::Vector3::zero());
}

TEST_F(StepSequenceTest, EcgWithoutARectFadesOnlyAndShortArraysSwitchAChannelOff) {
    engine::GameObject* object = engine::GameObject::Create("Glow");
    auto* group = object->AddComponent<engine::CanvasGroup>();
    auto* ecg = object->AddComponent<TipEffect_ECG>();
    ecg->CgBase = group;
    ecg->ScaleEnable = true;
    ecg->AlphaEnable = true;
    ecg->AlphaTargets = {0.0f};
    ecg->AlphaTimes = {0.25f};
    ecg->AlphaOffsets = {0.0f};
    ecg->AlphaEases = {kLinear};
    ecg->OnShow();
    // With no RectBase the scale channel is switched off on show, while the alpha channel needs
    // only the canvas group.
    EXPECT_FALSE(ecg->ScaleEnable);
    Steps(10);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // The alpha is put back even when hiding with an effect.
    ecg->OnHide(true);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

    ecg->AlphaTimes = {};  // bad scene data: logged, the channel is off, nothing breaks
    ecg->OnShow();
    EXPECT_FALSE(ecg->AlphaEnable);
}

// The value follows the whole window of 2 s, not just the time of 1 s: after 1 s it is 0.5 * 1 / 2
// = 0.25. The end of the window still counts, so 2 s exactly writes 0.5, and only the next step
// ends the pass and sets the channel time to 0.
TEST_F(StepSequenceTest, MeshShapeWritesTheCurveValueAcrossTheStepWindow) {
    engine::GameObject* object = engine::GameObject::Create("Banner");
    auto* parallelogram = object->AddComponent<MeshParallelogram>();
    auto* trapezoid = object->AddComponent<MeshTrapezoid>();
    TipEffect_MeshShape* shape = MakeMeshShape(object);
    shape->MeshParallelogramN = parallelogram;
    shape->MeshTrapezoidN = trapezoid;
    shape->OnShow();
    Steps(32);  // 1 s of channel time: halfway through the window of time + offset
    EXPECT_FLOAT_EQ(parallelogram->TopScale, 0.25f);
    // Writing the scale must also mark the modifier as changed, not just alter the field.
    EXPECT_TRUE(parallelogram->TakeDirty());
    Steps(32);
    EXPECT_FLOAT_EQ(parallelogram->TopScale, 0.5f);
    Steps(1);  // beyond the window: the pass ends, nothing written
    EXPECT_EQ(shape->currentCount_Top, 1);
    EXPECT_EQ(shape->currentTime_Top, 0.0f);
    EXPECT_FLOAT_EQ(parallelogram->TopScale, 0.5f);
    EXPECT_FLOAT_EQ(trapezoid->TopScale, 0.0f);  // the parallelogram is preferred
    // 0.5 s into the second pass: 0.5 * 0.5 / 2 = 0.125.
    Steps(16);
    EXPECT_FLOAT_EQ(parallelogram->TopScale, 0.125f);
}

TEST_F(StepSequenceTest, MeshShapeWithACountPlaysOnceForTheLifeOfTheObject) {
    engine::GameObject* object = engine::GameObject::Create("Banner");
    auto* trapezoid = object->AddComponent<MeshTrapezoid>();
    TipEffect_MeshShape* shape = MakeMeshShape(object);
    shape->MeshTrapezoidN = trapezoid;
    shape->Count_Top = 1;
    shape->IsFirstDelay_Top = true;
    shape->FirstDelay_Top = 0.5f;
    shape->OnShow();
    Steps(16);
    EXPECT_FLOAT_EQ(trapezoid->TopScale, 0.0f);  // the first pass waits its first delay
    // The 2 s window and one step beyond it, which is what completes the pass.
    Steps(32 * 2 + 1);
    EXPECT_EQ(shape->currentCount_Top, 1);
    // A marker that lies outside the curve's range of 0 to 0.5, so that any write during the
    // second show would be noticed. The count is kept across shows, unlike that of TipEffect_ECG
    // after a hide.
    trapezoid->TopScale = -1.0f;
    shape->OnShow();
    Steps(32 * 3);
    EXPECT_FLOAT_EQ(trapezoid->TopScale, -1.0f);
}

TEST_F(StepSequenceTest, MeshShapeWithAnUnknownCurveOrShortArraysStaysStill) {
    engine::GameObject* object = engine::GameObject::Create("Banner");
    auto* trapezoid = object->AddComponent<MeshTrapezoid>();
    TipEffect_MeshShape* shape = MakeMeshShape(object);
    shape->MeshTrapezoidN = trapezoid;
    Steps(1);                                                    // active before its first show: nothing to play yet
    shape->Eases_Top = {static_cast<EasingFunction::Ease>(32)};  // a bad number on the scene object
    shape->OnShow();
    // 1.25 s would have brought a playing channel to 0.5 * 1.25 / 2 = 0.3125, so 0 means that
    // nothing was written.
    Steps(40);
    EXPECT_FLOAT_EQ(trapezoid->TopScale, 0.0f);

    shape->Eases_Top = {EasingFunction::Ease::Linear};
    shape->Ends_Top = {};
    shape->OnShow();
    Steps(40);
    EXPECT_FLOAT_EQ(trapezoid->TopScale, 0.0f);
}

}  // namespace
