// The cycle effects: pulse and motion, shape and trail, and the particle, skeleton, shine and dissolve drivers,
// stepped frame by frame on real time.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IGameScreen.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/TweenManager.h"
#include "tests/effects/EffectsFixture.h"
#include "ui/effects/cycle/DriverEffects.h"
#include "ui/effects/cycle/PulseEffects.h"
#include "ui/effects/cycle/ShapeEffects.h"
#include "ui/effects/material/MaterialEffects.h"

namespace {

using effects_test::EffectsFixture;
using namespace Utils::Effect;

// A power of two, so that frame counts add up to exact times.
constexpr float kStep = 1.0f / 32.0f;

// Ties the cycle tests to a fixed random seed, a reset screen service and one frame length. A test
// builds an effect with Make, fills in its fields, calls OnShow and then moves time with Steps, so
// state is read at a known frame count.
class CycleEffectTest : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        // Seeded after the base set-up so that a test's random draws repeat from run to run.
        // Checks that a newly drawn position differs from the last one would otherwise hang on
        // chance.
        engine::Random::InitState(11);
        ServiceSlot<IGameScreen>::Reset();
    }
    void TearDown() override {
        // The orientation set by the portrait test lives in this slot. Resetting it here as well
        // as in SetUp keeps it from reaching later tests, and it goes before the base teardown, in
        // the reverse order of SetUp.
        ServiceSlot<IGameScreen>::Reset();
        EffectsFixture::TearDown();
    }

    static void Steps(int count) { Frames(count, kStep); }
    // Rounds to the nearest whole frame, so only multiples of 1/32 s convert exactly: 3.0 s is 96
    // frames, but 4.4 s (140.8) becomes 141 frames and 0.1 s (3.2) becomes 3. Tests that sit close
    // to a limit depend on this rounding.
    static int StepsOf(float seconds) { return static_cast<int>(std::lround(seconds / kStep)); }

    // Puts the effect on a new UI object of its own and hands the object's rect back through the
    // optional pointer. The effect is a component of that object, so tests never delete it.
    // RectBase and similar fields stay unset until the test fills them in.
    template <class T>
    static T* Make(engine::RectTransform** rect = nullptr) {
        engine::RectTransform* made = UiObject("Element");
        if (rect != nullptr) *rect = made;
        return made->gameObject()->AddComponent<T>();
    }
};

// ---- Pulse and motion -----------------------------------------------------------------------------------------

TEST_F(CycleEffectTest, RockCycleRocksOnTheSidePivotsJumpsAndBouncesIn4415Seconds) {
    engine::RectTransform* rect = nullptr;
    auto* rock = Make<TipEffect_Rock>(&rect);
    rock->RectBase = rect;
    // The three offsets checked below go with this size: 30 is 0.3 of the 100-unit side and 40 is
    // 0.4 of it.
    rect->sizeDelta = {100, 100};
    rock->OnShow();
    EXPECT_FLOAT_EQ(rock->totalTime, 4.415f);
    const auto near = [](const engine::Vector2& a, const engine::Vector2& b) {
        return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f;
    };
    EXPECT_TRUE(near(rock->rectLocalPositionRight, {30, -30}));
    EXPECT_TRUE(near(rock->rectLocalPositionLeft, {-30, -30}));
    EXPECT_TRUE(near(rock->rectLocalPositionBottom, {0, -40}));

    // The pivot's changes through one cycle; on the right pivot the element only tilts one way, on the left only
    // the other way.
    std::vector<engine::Vector2> pivots{rect->pivot};
    float deepest = 0.0f, highest = 0.0f;
    // 141 frames make 4.40625 s, just short of the 4.415 s cycle, so the recorded pivots and
    // angles belong to a single cycle.
    for (int frame = 0; frame < StepsOf(4.4f); ++frame) {
        Steps(1);
        float z = rect->transform()->localEulerAngles().z;
        // Euler angles come back in the range 0 to 360, so a tilt of -10 reads as 350. Taking off
        // 360 restores the sign that the one-sided checks need.
        if (z > 180.0f) z -= 360.0f;
        deepest = std::min(deepest, z);
        highest = std::max(highest, z);
        if (rect->pivot == rock->RightPivot) {
            EXPECT_LE(z, 1e-3f) << frame;
        }
        if (rect->pivot == rock->LeftPivot) {
            EXPECT_GE(z, -1e-3f) << frame;
        }
        // Records changes only, so a pivot held over many frames is listed once while the right
        // pivot can still appear twice. The list starts with the pivot found after OnShow, which
        // is why the expected order begins at the centre.
        if (!(rect->pivot == pivots.back())) pivots.push_back(rect->pivot);
    }
    // Right for the tilt to -10, left for +10, right for -10 again, the centre for the jump, the bottom for the
    // bounce (the last swap falls on the frame the jump takes the centre pivot).
    EXPECT_EQ(pivots, (std::vector<engine::Vector2>{rock->CenterPivot, rock->RightPivot, rock->LeftPivot,
                                                    rock->RightPivot, rock->CenterPivot, rock->BottomPivot}));
    // Sampled once a frame: the turn back starts on the frame the tilt is reached.
    EXPECT_NEAR(deepest, -10.0f, 10.0f * kStep / 0.12f);
    // The tolerance is one frame of tilting: 10 degrees in 0.12 s is about 2.6 degrees per 1/32 s
    // frame, so a peak sampled at 7.4 still passes.
    EXPECT_NEAR(highest, 10.0f, 10.0f * kStep / 0.12f);

    // Three more frames bring the total to 144, or 4.5 s. The clock passes 4.415 s on frame 142
    // and has barely run again when it is read.
    Steps(StepsOf(0.1f));  // the cycle ends at 4.415 s and the bounce has landed
    EXPECT_LT(rock->currentTime, 0.2f);
    EXPECT_NEAR(rect->transform()->localScale().x, 1.0f, 1e-4f);
    // The element still stands on the bottom pivot, so its resting y is that pivot's offset of -40
    // and not 0.
    EXPECT_NEAR(rect->transform()->localPosition().y, -40.0f, 1e-4f);
    EXPECT_FALSE(rock->isRockEffecting);
    Steps(StepsOf(3.0f) + 1);  // the next cycle rocks again after its delay
    EXPECT_TRUE(rock->isRockEffecting);
    EXPECT_EQ(rock->rockCounter, 6);
}

TEST_F(CycleEffectTest, RockWithoutAJumpScaleJumpsWithoutScalingOrBouncing) {
    engine::RectTransform* rect = nullptr;
    auto* rock = Make<TipEffect_Rock>(&rect);
    rock->RectBase = rect;
    rock->IsJumpScale = false;
    // A zero angle leaves nothing to swap pivots for, while the ten rocks still take their time:
    // 10 times 0.12 s gives the 1.2 s in the total below.
    rock->AngleRock = 0.0f;
    rock->CountRock = 10;
    rock->OnShow();
    EXPECT_FLOAT_EQ(rock->totalTime, 3.0f + 1.2f + 0.36f);
    // 4.5 s is 144 frames, shortly before the 4.56 s cycle ends, so the scale is read late in the
    // jump and not after a restart.
    Steps(StepsOf(4.5f));
    EXPECT_EQ(rect->pivot, rock->CenterPivot);  // all angles 0: no swap from the centre
    EXPECT_EQ(rect->transform()->localScale(), engine::Vector3::one());
    EXPECT_FALSE(rock->isJumpScaleBounceEffecting);
}

TEST_F(CycleEffectTest, BreathPulsesAfterItsDelayAndWaitsTheDelayAgainEachCycle) {
    engine::RectTransform* rect = nullptr;
    auto* breath = Make<TipEffect_Breath>(&rect);
    breath->RectBase = rect;
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    auto* group = rect->gameObject()->AddComponent<engine::CanvasGroup>();
    breath->GpBase = image;
    breath->CgBase = group;
    // With the random switches off, the _N values set below are the ones used. They add up to a 4
    // s cycle: 2 of delay, 0.5 up, 1 of Duration_N and 0.5 down.
    breath->IsEffectRdm = breath->IsScaleRdm = breath->IsAlphaRdm = false;
    breath->Delay_N = 2.0f;
    breath->Time_N = 0.5f;
    breath->Duration_N = 1.0f;
    breath->StartScale_N = 1.0f;
    breath->EndScale_N = 1.5f;
    breath->StartAlpha_N = 0.2f;
    breath->EndAlpha_N = 1.0f;
    breath->OnShow();
    // The start alpha is applied by OnShow itself, before the delay has begun to run.
    EXPECT_FLOAT_EQ(image->color.a, 0.2f);
    // 64 frames bring the clock to exactly 2.0 s, which is not yet enough. The delay has to be
    // exceeded, so the pulse begins on the next frame.
    Steps(StepsOf(2.0f));
    EXPECT_FALSE(breath->isEffecting);
    Steps(1);
    EXPECT_TRUE(breath->isEffecting);
    Steps(StepsOf(0.5f) + 1);
    EXPECT_NEAR(rect->transform()->localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(image->color.a, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);  // only the graphic fades
    Steps(StepsOf(1.5f));                   // about 4 s: back at rest, the clock starts again
    EXPECT_NEAR(rect->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(breath->isEffecting);
    // 61 frames (1.91 s) stay inside the second delay, and the 6 frames after them reach 2.09 s,
    // past it. Together they show that the wait is counted from the restart.
    Steps(StepsOf(1.9f));
    EXPECT_FALSE(breath->isEffecting);
    Steps(StepsOf(0.2f));
    EXPECT_TRUE(breath->isEffecting);
}

TEST_F(CycleEffectTest, BreathWaitsItsFirstDelayOnlyBeforeTheFirstCycle) {
    auto* breath = Make<TipEffect_Breath_V1>();
    breath->GpBase = breath->gameObject()->AddComponent<engine::Image>();
    breath->IsEffectRdm = false;
    breath->IsFirstDelay = true;
    breath->FirstDelay_N = 1.0f;
    breath->Delay_N = 3.0f;
    breath->Time_N = 0.25f;
    breath->OnShow();
    // Both totals in this test are the delay in force plus 0.5 s: 1.0 + 0.5 for the first cycle
    // and 3.0 + 0.5 once FirstDelay_N has been used up.
    EXPECT_FLOAT_EQ(breath->totalTime, 1.5f);
    Steps(StepsOf(1.0f) + 1);
    EXPECT_TRUE(breath->isEffecting);
    // 33 + 16 frames make 1.53 s, one frame beyond the first cycle's 1.5 s, so the total has just
    // been worked out again.
    Steps(StepsOf(0.5f));  // the cycle ended; later cycles wait Delay_N
    EXPECT_FLOAT_EQ(breath->totalTime, 3.5f);
}

TEST_F(CycleEffectTest, FloatJumpsEveryCycleOrFloatsForEver) {
    engine::RectTransform* rect = nullptr;
    auto* jumper = Make<TipEffect_Float>(&rect);
    jumper->RectBase = rect;
    jumper->IsJump = true;
    jumper->DelayLJump = 1.0f;
    jumper->TimeLJump = 1.0f;
    rect->transform()->SetLocalPosition({5, 0, 0});
    jumper->OnShow();
    // The jump runs from 1 s to 2 s, so 1.5 s is the middle of the flight.
    Steps(StepsOf(1.5f));
    EXPECT_GT(rect->transform()->localPosition().y, 0.0f);  // in the air
    // 19 more frames bring the time to 2.09 s, just after the landing. The height must be back at
    // its start value, or the jumps would drift from cycle to cycle.
    Steps(StepsOf(0.6f));
    EXPECT_NEAR(rect->transform()->localPosition().y, 0.0f, 1e-4f);  // landed on the spot
    EXPECT_FALSE(jumper->isEffecting);                               // and the clock started again

    engine::RectTransform* other = nullptr;
    auto* floater = Make<TipEffect_Float_V1>(&other);
    floater->RectBase = other;
    floater->OnShow();
    // The default float rises 15 units in one second and comes back in the next, so the two checks
    // read the top and the bottom of the same swing.
    Steps(StepsOf(1.0f));
    EXPECT_NEAR(other->transform()->localPosition().y, 15.0f, 1e-4f);
    Steps(StepsOf(1.0f));
    EXPECT_NEAR(other->transform()->localPosition().y, 0.0f, 1e-4f);
    // The float has no end of its own, so Unload has to kill its tween. One left running would go
    // on moving the transform.
    floater->Unload(true);
    EXPECT_EQ(tween::TweenManager::ActiveCount(other->transform()), 0);

    // Make points other at a new element, so the zero count below cannot come from the tween that
    // was just killed.
    auto* still = Make<TipEffect_Float>(&other);
    still->RectBase = other;
    still->IsContinued = false;
    still->OnShow();
    EXPECT_EQ(tween::TweenManager::ActiveCount(other->transform()), 0);
}

// ---- Shape and trail ------------------------------------------------------------------------------------------

TEST_F(CycleEffectTest, RoundShapeShakesAtThreeSecondsAndSwingsAtSixAndAHalfInACycleOf7Point5) {
    engine::RectTransform* rect = nullptr;
    auto* round = Make<TipEffect_RoundShape>(&rect);
    round->RectBase = rect;
    round->RectShake = UiObject("Shake");
    round->RectRound = UiObject("Round");
    round->RectSwing = UiObject("Swing");
    round->OnShow();
    EXPECT_FLOAT_EQ(rect->transform()->localScale().x, 6.0f);  // dropping in
    EXPECT_FLOAT_EQ(round->totalTime, 7.5f);
    EXPECT_FLOAT_EQ(round->timeDelaySwing, 6.5f);
    // A part's start shows as a tween on its own transform, so counting active tweens per element
    // tells shake, swing and spin apart.
    const auto running = [](engine::RectTransform* r) { return tween::TweenManager::ActiveCount(r->transform()); };

    Steps(StepsOf(3.0f));
    EXPECT_NEAR(rect->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(running(round->RectShake), 0);
    Steps(1);
    EXPECT_EQ(running(round->RectShake), 1);
    // 96 + 1 + 111 frames are 208, exactly 6.5 s. Like the shake at 3 s, the swing waits until the
    // clock has passed its time and starts one frame later.
    Steps(StepsOf(3.5f) - 1);  // 6.5 s
    EXPECT_EQ(running(round->RectSwing), 0);
    Steps(1);
    EXPECT_EQ(running(round->RectSwing), 1);
    EXPECT_EQ(running(round->RectRound), 0);  // the spin is off by default
    // 241 frames in all make 7.53 s, so the cycle has ended and the shaking flag must be cleared,
    // ready for the next shake.
    Steps(StepsOf(1.0f));                     // 7.5 s and beyond: a new cycle
    EXPECT_FALSE(round->shaking);
    EXPECT_LT(round->currentTime, 0.1f);
    round->Unload(true);
    EXPECT_EQ(running(round->RectSwing), 0);
}

TEST_F(CycleEffectTest, RoundShapeOrdersTheShakeAndTheSpinAndDropsPartsWithoutElements) {
    auto* round = Make<TipEffect_RoundShape>();
    round->RectShake = UiObject("Shake");
    round->RectRound = UiObject("Round");
    round->IsRound = true;
    round->IsShakePriority = false;
    round->OnShow();
    // OnShow switches off a part whose rect is null, so the swing also drops out of the times
    // below.
    EXPECT_FALSE(round->IsSwing);  // no swing element
    EXPECT_FLOAT_EQ(round->timeDelayRound, 1.0f);
    // With the spin first, it runs from 1 s to 4 s, the shake waits 3 s more and starts at 7 s,
    // and its 2.5 s end the cycle at 9.5 s.
    EXPECT_FLOAT_EQ(round->timeDelayShake, 3.0f + 1.0f + 3.0f);
    EXPECT_FLOAT_EQ(round->totalTime, 3.0f + 2.5f + 1.0f + 3.0f);
    Steps(StepsOf(1.0f) + 1);
    Steps(StepsOf(3.0f));  // the spin of two whole turns has ended
    EXPECT_NEAR(round->RectRound->transform()->localEulerAngles().z, 0.0f, 0.01f);
    EXPECT_FALSE(round->shaking);
}

TEST_F(CycleEffectTest, StarShapeStandsAtItsOffsetAndDrawsANewOneEachCycleUnlessOnlyAtStart) {
    engine::RectTransform* rect = nullptr;
    auto* star = Make<TipEffect_StarShape>(&rect);
    star->RectBase = rect;
    rect->transform()->SetLocalPosition({100, 100, 0});
    star->IsLPosRdm = true;
    star->IsLPosOnlyStartRdm = true;
    // Equal ends make the draw certain: 100 - 10 gives 90 and 100 + 20 gives 120. It also shows
    // that the offset is added to the place where the element stood.
    star->LPosStart_RangeX = {-10, -10};
    star->LPosStart_RangeY = {20, 20};
    star->OnShow();
    EXPECT_EQ(rect->transform()->localPosition(), (engine::Vector3{90, 120, 0}));

    // These fields change while the effect is running and count from the next cycle. The wide x
    // range makes a repeat of the old offset very unlikely.
    star->IsLPosOnlyStartRdm = false;
    star->LPosStart_RangeX = {-50, 50};
    star->IsEffectRdm = false;
    star->Delay_N = 0.5f;
    star->Time_N = star->Duration_N = 0.25f;
    Steps(1);
    const engine::Vector3 before = rect->transform()->localPosition();
    Steps(StepsOf(0.5f));
    EXPECT_NE(rect->transform()->localPosition().x, before.x);  // a new offset at the start of the cycle
}

TEST_F(CycleEffectTest, StarShapesFillOnlyWhatEachStarDoesNotDrawItself) {
    auto* group = Make<TipEffect_StarShapes>();
    auto* star = Make<TipEffect_StarShape>();
    star->IsEffectRdm = false;
    // The star draws its own scale but not its time. The group's 0.7 therefore reaches Time_N,
    // while its 9 must not replace the star's 3.
    star->IsScaleRdm = true;
    star->StartScale_Range = {3, 3};
    // The null entry checks that the group skips empty places when it shows and hides its stars.
    group->StarShapes = {star, nullptr};
    group->Time_Range = {0.7f, 0.7f};
    group->StartScale_Range = {9, 9};
    group->OnShow();
    EXPECT_FLOAT_EQ(star->Time_N, 0.7f);
    EXPECT_FLOAT_EQ(star->StartScale_N, 3.0f);
    EXPECT_TRUE(star->IsInitialized);
    group->OnHide(false);
    EXPECT_FALSE(star->gameObject()->activeSelf());
}

TEST_F(CycleEffectTest, MeteorWithoutFadeInLeavesTheAlphaAndFadesOutAtTheEndOfItsFlight) {
    engine::RectTransform* rect = nullptr;
    auto* meteor = Make<TipEffect_Meteor>(&rect);
    meteor->RectBase = rect;
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    // A value other than 0 and 1 shows whether the effect has touched the alpha at all.
    image->color.a = 0.7f;
    meteor->GpBase = image;
    meteor->FadeIn = false;
    meteor->EndPosition = {100, 0, 0};
    meteor->OnShow();
    EXPECT_FLOAT_EQ(image->color.a, 0.7f);
    Steps(StepsOf(3.0f) + 1);
    Steps(StepsOf(0.75f));  // the flight takes its first step on the frame it starts
    EXPECT_FLOAT_EQ(image->color.a, 0.7f);
    // The flight is linear and lasts 1 s. After 25 frames of it, x is 100 * 0.78125 = 78.125.
    EXPECT_NEAR(rect->transform()->localPosition().x, 100.0f * (0.75f + kStep), 1e-3f);
    // Eight more frames complete the flight. The alpha was still 0.7 at 0.78 s, so the whole fade
    // lies in the last part of the flight.
    Steps(StepsOf(0.25f));
    EXPECT_NEAR(image->color.a, 0.0f, 1e-4f);
    EXPECT_NEAR(rect->transform()->localPosition().x, 100.0f, 1e-3f);
}

// ---- Particle, skeleton, shine and dissolve -------------------------------------------------------------------

TEST_F(CycleEffectTest, ParticlesPlayAfterTheirDelayAtARandomPlaceAndUnloadPutsTheTransformBack) {
    engine::RectTransform* rect = nullptr;
    auto* ps = Make<TipEffect_PS>(&rect);
    auto* system = rect->gameObject()->AddComponent<particles::ParticleSystem>();
    ps->TranBase = rect->transform();
    ps->PSBase = system;
    // The z of 5 matters: playing sets z to 0, and Unload must bring back the full position and
    // not just x and y.
    rect->transform()->SetLocalPosition({10, 10, 5});
    ps->OnShow();
    EXPECT_FALSE(system->isPlaying());
    Steps(StepsOf(1.0f));
    EXPECT_FALSE(system->isPlaying());
    Steps(1);
    EXPECT_TRUE(system->isPlaying());
    const engine::Vector3 first = rect->transform()->localPosition();
    // The offset is drawn around the original place, up to 30 units either way on both axes.
    EXPECT_NEAR(first.x, 10.0f, 30.0f);
    EXPECT_NEAR(first.y, 10.0f, 30.0f);
    EXPECT_EQ(first.z, 0.0f);
    EXPECT_NEAR(rect->transform()->localScale().x, 1.0f, 0.1f);  // landscape: no portrait scaling

    Steps(StepsOf(3.1f));  // the first cycle lasts 2 s, the next play is 2 s into the next
    EXPECT_NE(rect->transform()->localPosition().x, first.x);
    ps->Unload(true);
    EXPECT_EQ(rect->transform()->localPosition(), (engine::Vector3{10, 10, 5}));
    EXPECT_FALSE(system->isEmitting());
}

TEST_F(CycleEffectTest, ParticlesKeepTheFirstOffsetOfAShowOrPlayOnlyOnceWithoutLooping) {
    engine::RectTransform* rect = nullptr;
    auto* ps = Make<TipEffect_PS>(&rect);
    auto* system = rect->gameObject()->AddComponent<particles::ParticleSystem>();
    ps->TranBase = rect->transform();
    ps->PSBase = system;
    ps->IsRdmLposOnInitial = true;
    ps->OnShow();
    Steps(StepsOf(1.0f) + 1);
    const engine::Vector3 first = rect->transform()->localPosition();
    // Stopped by hand, so that finding the system playing later proves a second play and not the
    // first one still running.
    system->Stop();
    Steps(StepsOf(3.1f));
    EXPECT_TRUE(system->isPlaying());  // played again, where the first play stood
    EXPECT_EQ(rect->transform()->localPosition(), first);

    ps->IsLoop_N = false;
    // Shown again without an Unload, which starts the delay afresh. The 7 s after the stop leave
    // ample time for a second play if looping were still on.
    ps->OnShow();
    Steps(StepsOf(1.0f) + 1);
    EXPECT_TRUE(system->isPlaying());
    system->Stop();
    Steps(StepsOf(7.0f));
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(CycleEffectTest, HVScaleShrinksForAPortraitMachineAndKeepsTheOrientationOfItsFirstShow) {
    auto* hv = Make<TipEffect_HVScale>();
    engine::RectTransform* panel = UiObject("Panel");
    engine::RectTransform* child = UiObject("Child", panel->gameObject());
    hv->Transforms = {panel->transform()};
    ServiceSlot<IGameScreen>::Get().SetIsGameVertical(true);
    hv->OnShow();
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.5625f);
    // The child is not in Transforms, yet its own local scale is changed too, so the effect
    // reaches below the listed transforms.
    EXPECT_FLOAT_EQ(child->transform()->localScale().y, 0.5625f);
    ServiceSlot<IGameScreen>::Get().SetIsGameVertical(false);
    // The scale is put back by hand, so the second 0.5625 can only come from the second OnShow.
    // The screen is landscape by then, so the orientation kept from the first show decides.
    panel->transform()->SetLocalScale(engine::Vector3::one());
    hv->OnShow();
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.5625f);
}

TEST_F(CycleEffectTest, SkelLoopPlaysAtHalfASecondThenThreeAndAHalfThenSixAndAHalf) {
    auto* loop = Make<TipEffect_SkelLoop>();
    auto* skel = loop->gameObject()->AddComponent<skeleton::SkeletonGraphic>();
    skel->animations = "glow:0.5";
    loop->SgEffect = skel;
    loop->SgEffectName = "glow";
    loop->FirstDelay = 0.5f;
    loop->FollowDelay = 2.0f;
    loop->Duration = 1.0f;
    std::vector<std::string> completed;
    // The callback writes to a local vector, so the effect must not call it once the test has
    // ended. Unload(true) below removes the listener.
    loop->OnSkelComplete = [&](const std::string& name) { completed.push_back(name); };
    loop->OnShow();
    std::vector<float> starts;
    std::shared_ptr<skeleton::TrackEntry> last;
    for (int frame = 1; frame <= StepsOf(7.0f); ++frame) {
        Steps(1);
        // A new track entry marks a new start. Holding the previous one in last keeps it alive, so
        // a later entry cannot take over its address and pass for the same play.
        auto current = skel->state().GetCurrent(0);
        if (current != nullptr && current != last) starts.push_back(static_cast<float>(frame) * kStep);
        last = current;
    }
    // Each cycle ends on the first frame beyond its length, so each start may fall a frame later than the last.
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[0], 0.5f, kStep);
    // The first delay of 0.5 plus the duration of 1 and the follow delay of 2 gives 3.5, and
    // another 3 s gives 6.5.
    EXPECT_NEAR(starts[1], 3.5f, 2 * kStep);
    EXPECT_NEAR(starts[2], 6.5f, 3 * kStep);
    // The third play starts at about 6.5 s and is still running when the loop stops at 7 s, so
    // only two completions are reported.
    EXPECT_EQ(completed, (std::vector<std::string>{"glow", "glow"}));
    loop->Unload(true);
    EXPECT_EQ(skel->state().completeListenerCount(), 0);
}

TEST_F(CycleEffectTest, ShinyCountsTwoRepetitionsEachCycle) {
    auto* shiny = Make<TipEffect_Shiny>();
    auto* shine = shiny->gameObject()->AddComponent<effects::ShineEffect>();
    shiny->ShineEffect_N = shine;
    std::vector<int> counted;
    shiny->OnResetTimes = [&](int times) { counted.push_back(times); };
    shiny->OnShow();
    Steps(StepsOf(1.0f));
    EXPECT_EQ(shine->effectFactor(), 0.0f);
    // The sweep starts after 1 s and takes 1 s, so at 1.5 s the factor is about a half.
    Steps(StepsOf(0.5f));
    EXPECT_NEAR(shine->effectFactor(), 0.5f, 2 * kStep);
    Steps(StepsOf(0.5f) + 2);  // the sweep ends, then the clock passes the cycle
    EXPECT_EQ(counted, (std::vector<int>{1, 2}));
    Steps(StepsOf(2.0f));
    EXPECT_EQ(shiny->resetTimes, 4);
    // 45 frames into the third cycle is 1.41 s, well inside a sweep. The Unload below needs one in
    // progress.
    Steps(StepsOf(1.4f));
    EXPECT_GT(shine->effectFactor(), 0.2f);
    shiny->Unload(false);  // the sweep in progress runs out, then the factor rests at 0 and the step stops
    Steps(StepsOf(2.5f));
    EXPECT_EQ(shine->effectFactor(), 0.0f);
    // The old count of 4 is gone and the count stays at 1. The second wait of 2.5 s is longer than
    // a whole cycle, so a step still running would have raised it.
    EXPECT_EQ(shiny->resetTimes, 1);
    Steps(StepsOf(2.5f));
    EXPECT_EQ(shiny->resetTimes, 1);
}

TEST_F(CycleEffectTest, ShinyV1StopsAfterTheSecondSweepWithACountOfFour) {
    auto* shiny = Make<TipEffect_Shiny_V1>();
    auto* shine = shiny->gameObject()->AddComponent<effects::ShineEffect>();
    shiny->ShineEffect_N = shine;
    // Each cycle counts two, so a count of 4 is used up after two cycles of 2 s. The check at
    // about 4.2 s comes just after that.
    shiny->Count = 4;
    shiny->OnShow();
    Steps(StepsOf(4.2f));
    EXPECT_TRUE(shiny->Disable);
    EXPECT_EQ(shiny->resetTimes, 4);
    Steps(StepsOf(3.0f));
    EXPECT_EQ(shine->effectFactor(), 0.0f);
    EXPECT_EQ(shiny->resetTimes, 4);

    // Showing the effect again must revive it although the finished count had set Disable.
    shiny->OnShow();
    Steps(StepsOf(1.5f));
    EXPECT_GT(shine->effectFactor(), 0.2f);
    shiny->Unload(true);  // with reset the sweep stops at once
    EXPECT_EQ(shine->effectFactor(), 0.0f);
    Steps(StepsOf(3.0f));
    EXPECT_EQ(shine->effectFactor(), 0.0f);
}

TEST_F(CycleEffectTest, TransitionDissolvesInOnceAndHoldsAndWithTimesZeroNeverShows) {
    auto* transition = Make<TipEffect_Transition>();
    auto* dissolve = transition->gameObject()->AddComponent<effects::DissolveEffect>();
    transition->DissolveEffect_N = dissolve;
    transition->Factor0T1 = true;
    // At speed 2 the factor covers 0 to 1 in half a second, from 1.0 s to 1.5 s.
    transition->Speed = 2.0f;
    transition->OnShow();
    EXPECT_EQ(dissolve->effectFactor(), 0.0f);
    Steps(StepsOf(1.0f));
    EXPECT_EQ(dissolve->effectFactor(), 0.0f);
    Steps(StepsOf(0.25f));
    // The factor moves 0.0625 a frame at this speed, so the tolerance of 0.125 allows for two
    // frames.
    EXPECT_NEAR(dissolve->effectFactor(), 0.5f, 2 * kStep * 2.0f);
    Steps(StepsOf(0.3f));
    EXPECT_EQ(dissolve->effectFactor(), 1.0f);
    Steps(StepsOf(5.0f));
    EXPECT_EQ(dissolve->effectFactor(), 1.0f);  // held; later cycles only count
    EXPECT_GE(transition->resetTimes, 2);
    transition->Unload(true);
    EXPECT_EQ(dissolve->effectFactor(), 0.0f);

    auto* never = Make<TipEffect_Transition>();
    auto* other = never->gameObject()->AddComponent<effects::DissolveEffect>();
    never->DissolveEffect_N = other;
    never->Times = 0;
    // Inactive beforehand, so that an OnShow which activated the object would be noticed.
    never->gameObject()->SetActive(false);
    never->OnShow();
    EXPECT_FALSE(never->gameObject()->activeSelf());
    EXPECT_FALSE(never->IsInitialized);
    EXPECT_EQ(other->effectFactor(), 1.0f);
}

}  // namespace
