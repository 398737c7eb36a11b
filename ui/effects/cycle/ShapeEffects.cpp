/*
 * Plays entrance drops, shakes, spins, swings, twinkles and flights on UI elements. OnShow puts an
 * element in its starting state and works out the start times and totalTime; Update advances the
 * clock and launches a part's tweens once its start time has passed, with a flag that holds until
 * IsResetTime so that the part starts once per cycle. The star group has no Update of its own: it
 * fills in values of its stars and shows them, and the stars then run their own clocks.
 */
#include "ui/effects/cycle/ShapeEffects.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/curves/AlphaTarget.h"
#include "ui/effects/cycle/CycleHelpers.h"

namespace Utils::Effect {
namespace {

using cycle::Draw;

constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;
constexpr float kSwingElasticity = 1.0f;

engine::Vector3 Uniform(float s) { return {s, s, s}; }

void KillRect(const engine::Ref<engine::RectTransform>& rect) {
    if (rect != nullptr) tween::TweenManager::Kill(rect->transform());
}

// Sets the element's scale to `from`, stops its tweens and scales it to `to`.
void DropIn(const engine::Ref<engine::RectTransform>& rect, float from, float to, const effects::TweenTiming& timing) {
    if (rect == nullptr) return;
    engine::Transform* t = rect->transform();
    t->SetLocalScale(Uniform(from));
    // Kill takes the tweens on the transform, so it has to come before ScaleTo or it would stop
    // the new one too.
    tween::TweenManager::Kill(t);
    cycle::ScaleTo(t, Uniform(to), timing);
}

// Sets the alpha to `from`, stops the target's fades and fades it to `to`.
void FadeIn(const effects::AlphaTarget& alpha, float from, float to, const effects::TweenTiming& timing) {
    if (!alpha.exists()) return;
    alpha.SetAlpha(from);
    alpha.Kill();
    alpha.FadeTo(to, timing);
}

}  // namespace

// ---- TipEffect_RoundShape -------------------------------------------------------------------------------------

void TipEffect_RoundShape::OnShow() {
    TipEffect::OnShow();
    DropIn(RectBase, StartScale, EndScale, Timing(TimeScale, 0.0f, EaseScale));
    FadeIn(Alpha(), StartAlpha, EndAlpha, Timing(TimeAlpha, 0.0f, EaseAlpha));
    // The inner element gets its start scale and alpha at once and its tweens later. With the
    // defaults it waits at alpha 0 while the outer one drops in from 0 to 0.2 s, then pops in from
    // 0.2 to 0.4 s.
    DropIn(RectInner, InnerStartScale, InnerEndScale, Timing(InnerTimeScale, InnerDelayScale, InnerEaseScale));
    FadeIn(effects::AlphaTarget(GpInner, CgInner), InnerStartAlpha, InnerEndAlpha,
           Timing(InnerTimeAlpha, InnerDelayAlpha, InnerEaseAlpha));
    // The public switch itself is cleared, so the part stays off at later shows too until
    // something sets it again.
    if (RectShake == nullptr) IsShake = false;
    if (RectRound == nullptr) IsRound = false;
    if (RectSwing == nullptr) IsSwing = false;
    // With the defaults, shake and swing give 3 + 2.5 + 1 + 1 = 7.5 s. When spin and swing are
    // both on, the swing keeps its own DelaySwing and adds nothing to the cycle.
    totalTime = 0.0f;
    if (IsShake) totalTime += DelayShake + TimeShake;
    if (IsRound) {
        totalTime += DelayRound + TimeRound;
    } else if (IsSwing) {
        totalTime += DelaySwing + TimeSwing;
    }
    shaking = rounding = swinging = false;
    timeDelayShake = DelayShake;
    timeDelayRound = DelayRound;
    timeDelaySwing = DelaySwing;
    if (!IsShake) return;
    // The part that goes second waits for the first one's delay and duration on top of its own. By
    // default the swing starts at 1 + 3 + 2.5 = 6.5 s and ends with the cycle at 7.5 s; without
    // IsShakePriority the shake would start at 3 + 1 + 1 = 5 s.
    if (IsRound) {
        if (IsShakePriority) {
            timeDelayRound = DelayRound + DelayShake + TimeShake;
        } else {
            timeDelayShake = DelayShake + DelayRound + TimeRound;
        }
    } else if (IsSwing) {
        if (IsShakePriority) {
            timeDelaySwing = DelaySwing + DelayShake + TimeShake;
        } else {
            timeDelayShake = DelayShake + DelaySwing + TimeSwing;
        }
    }
}

void TipEffect_RoundShape::StartShake() {
    engine::Transform* t = RectShake->transform();
    // An entrance tween still running on the same element would write the scale against the shake.
    tween::TweenManager::Kill(t);
    effects::Timed(tween::ShakeScale(t, TimeShake, Uniform(StrongShake), kShakeVibrato, kShakeRandomness, true),
                   Timing(TimeShake, 0.0f, EaseShake));
    shaking = true;
}

// Stands the element at `angle` on the screen axis and stops its tweens.
engine::Transform* TipEffect_RoundShape::TurnedTo(engine::RectTransform* rect, float angle) {
    engine::Transform* t = rect->transform();
    t->SetLocalEulerAngles({0.0f, 0.0f, angle});
    tween::TweenManager::Kill(t);
    return t;
}

void TipEffect_RoundShape::StartRound() {
    engine::Transform* t = TurnedTo(RectRound.get(), StartRotation);
    // FastBeyond360 lets the turn go past 360 degrees: from 0 to -720 is two whole turns, where a
    // shortest-way rotation would see no change.
    effects::Timed(tween::LocalRotateTo(t, {0.0f, 0.0f, EndRotation}, TimeRound, tween::RotateMode::FastBeyond360),
                   Timing(TimeRound, 0.0f, EaseRound));
    rounding = true;
}

void TipEffect_RoundShape::StartSwing() {
    engine::Transform* t = TurnedTo(RectSwing.get(), StartRotation);
    // Here EndRotation is the strength of the punch, not a final angle; the element swings about
    // StartRotation and settles back there.
    effects::Timed(tween::PunchRotation(t, {0.0f, 0.0f, EndRotation}, TimeSwing, StrongSwing, kSwingElasticity),
                   Timing(TimeSwing, 0.0f, EaseSwing));
    swinging = true;
}

void TipEffect_RoundShape::Update() {
    if (!IsShake && !IsRound && !IsSwing) return;
    UpdateTime();
    // A part's element destroyed since the show switches that part off.
    if (IsShake && RectShake == nullptr) IsShake = false;
    if (IsRound && RectRound == nullptr) IsRound = false;
    if (IsSwing && RectSwing == nullptr) IsSwing = false;
    // Start times and totalTime are not worked out again when a part drops out, so the others keep
    // their rhythm and a pause stands in its place.
    if (IsShake && currentTime > timeDelayShake && !shaking) StartShake();
    if (IsRound && currentTime > timeDelayRound && !rounding) StartRound();
    if (IsSwing && currentTime > timeDelaySwing && !swinging) StartSwing();
    if (IsResetTime()) shaking = rounding = swinging = false;
}

void TipEffect_RoundShape::Unload(bool isReset) {
    TipEffect::Unload(isReset);
    KillTargets();
    for (const auto* rect : {&RectInner, &RectShake, &RectRound, &RectSwing}) KillRect(*rect);
    effects::KillBoth(GpInner, CgInner);
}

// ---- TipEffect_StarShape --------------------------------------------------------------------------------------

void TipEffect_StarShape::DrawOffset(const engine::Vector2& rangeX, const engine::Vector2& rangeY) {
    LPosOffset.x = Draw(rangeX);
    LPosOffset.y = Draw(rangeY);
}

void TipEffect_StarShape::OnShow() {
    TipEffect::OnShow();
    // Kinds whose flag is off keep the values already in their _N fields, which is how
    // TipEffect_StarShapes passes in its own draws before it calls this.
    if (IsEffectRdm) {
        Time_N = Draw(Time_Range);
        Duration_N = Draw(Duration_Range);
        Delay_N = Draw(Delay_Range);
    }
    if (IsScaleRdm) {
        StartScale_N = Draw(StartScale_Range);
        EndScale_N = Draw(EndScale_Range);
    }
    if (IsRotationRdm) {
        StartRotation_N = Draw(StartRotation_Range);
        EndRotation_N = Draw(EndRotation_Range);
    }
    if (IsAlphaRdm) {
        StartAlpha_N = Draw(StartAlpha_Range);
        EndAlpha_N = Draw(EndAlpha_Range);
    }
    if (RectBase != nullptr) {
        engine::Transform* t = RectBase->transform();
        t->SetLocalScale(Uniform(StartScale_N));
        t->SetLocalEulerAngles({0.0f, 0.0f, StartRotation_N});
        const engine::Vector3 p = t->localPosition();
        startLPos = {p.x, p.y};
        if (IsLPosRdm && IsLPosOnlyStartRdm) DrawOffset(LPosStart_RangeX, LPosStart_RangeY);
        t->SetLocalPosition({startLPos.x + LPosOffset.x, startLPos.y + LPosOffset.y, 0.0f});
    }
    Alpha().SetAlpha(StartAlpha_N);
    isEffecting = false;
    totalTime = 2.0f * Time_N + Duration_N + Delay_N;
}

void TipEffect_StarShape::Update() {
    if (!HasTarget()) return;
    const effects::AlphaTarget alpha = Alpha();
    UpdateTime();
    if (currentTime > Delay_N && !isEffecting) {
        const float back = Time_N + Duration_N;
        if (RectBase != nullptr) {
            engine::Transform* t = RectBase->transform();
            // When the place is redrawn per cycle, the star stands at StartAlpha_N, which the
            // default range keeps at 0.1 or less, so the hop hardly shows.
            if (IsLPosRdm && !IsLPosOnlyStartRdm) {
                DrawOffset(LPosStart_RangeX, LPosStart_RangeY);
                t->SetLocalPosition({startLPos.x + LPosOffset.x, startLPos.y + LPosOffset.y, 0.0f});
            }
            cycle::ScaleTo(t, Uniform(EndScale_N), Timing(Time_N, 0.0f, EaseScale));
            // Spans the way out, the hold and the way back: with Time_N 0.8 and Duration_N 1 the
            // turn takes 2.6 s and ends together with the second scale tween.
            const float turn = 2.0f * Time_N + Duration_N;
            effects::Timed(tween::LocalRotateTo(t, {0.0f, 0.0f, EndRotation_N}, turn, tween::RotateMode::FastBeyond360),
                           Timing(turn, 0.0f, EaseRotation));
            cycle::ScaleTo(t, Uniform(StartScale_N), Timing(Time_N, back, EaseScale));
        }
        alpha.FadeTo(EndAlpha_N, Timing(Time_N, 0.0f, EaseAlpha));
        alpha.FadeTo(StartAlpha_N, Timing(Time_N, back, EaseAlpha));
        isEffecting = true;
    }
    if (IsResetTime()) isEffecting = false;
}

void TipEffect_StarShape::Unload(bool /*isReset*/) { KillTargets(); }

// ---- TipEffect_StarShapes -------------------------------------------------------------------------------------

void TipEffect_StarShapes::OnShow() {
    TipEffect::OnShow();
    for (const auto& ref : StarShapes) {
        TipEffect_StarShape* star = ref.get();
        if (star == nullptr) continue;
        // A star with its default flags draws its times, scales, angles and alphas itself and
        // takes just the position offset from the group.
        if (!star->IsEffectRdm) {
            star->Time_N = Draw(Time_Range);
            star->Duration_N = Draw(Duration_Range);
            star->Delay_N = Draw(Delay_Range);
        }
        if (!star->IsLPosRdm) star->DrawOffset(LPosStart_RangeX, LPosStart_RangeY);
        if (!star->IsScaleRdm) {
            star->StartScale_N = Draw(StartScale_Range);
            star->EndScale_N = Draw(EndScale_Range);
        }
        if (!star->IsRotationRdm) {
            star->StartRotation_N = Draw(StartRotation_Range);
            star->EndRotation_N = Draw(EndRotation_Range);
        }
        if (!star->IsAlphaRdm) {
            star->StartAlpha_N = Draw(StartAlpha_Range);
            star->EndAlpha_N = Draw(EndAlpha_Range);
        }
        // Has to come after the draws: the star's OnShow applies the start scale, angle, offset
        // and alpha and builds totalTime from the times.
        star->OnShow();
    }
}

void TipEffect_StarShapes::OnHide(bool isEffect) {
    TipEffect::OnHide(isEffect);
    for (const auto& star : StarShapes) {
        if (star != nullptr) star->OnHide(isEffect);
    }
}

void TipEffect_StarShapes::Unload(bool isReset) {
    for (const auto& star : StarShapes) {
        if (star != nullptr) star->Unload(isReset);
    }
}

// ---- TipEffect_Meteor -----------------------------------------------------------------------------------------

void TipEffect_Meteor::OnShow() {
    TipEffect::OnShow();
    if (RectBase != nullptr) RectBase->transform()->SetLocalPosition(StartPosition);
    const effects::AlphaTarget alpha = Alpha();
    if (alpha.exists()) {
        // In this class FadeIn is the bool field, which hides the helper function of that name
        // above.
        if (FadeIn) alpha.SetAlpha(StartAlpha);
        // Makes the fade-out end with the flight: 1 - 0.2 = 0.8, so it runs from 0.8 to 1 s.
        // Time_N must not be shorter than Time_Alpha or the delay turns negative, and below twice
        // Time_Alpha the two fades overlap.
        if (FadeOut) fadeOutDelay = Time_N - Time_Alpha;
    }
    isEffecting = false;
    totalTime = Time_N + Delay_N;
}

void TipEffect_Meteor::Update() {
    if (!HasTarget()) return;
    const effects::AlphaTarget alpha = Alpha();
    UpdateTime();
    if (currentTime > Delay_N && !isEffecting) {
        if (RectBase != nullptr) {
            engine::Transform* t = RectBase->transform();
            // The previous flight left the element at EndPosition; without this reset the next one
            // would begin where it ends.
            t->SetLocalPosition(StartPosition);
            cycle::MoveTo(t, EndPosition, Timing(Time_N, 0.0f, EasePosition));
        }
        if (FadeIn) {
            // Set again per cycle, so the fade-in begins from StartAlpha whatever alpha the
            // previous flight ended with.
            alpha.SetAlpha(StartAlpha);
            alpha.FadeTo(EndAlpha, Timing(Time_Alpha, 0.0f, EaseAlpha));
        }
        if (FadeOut) alpha.FadeTo(StartAlpha, Timing(Time_Alpha, fadeOutDelay, EaseAlpha));
        isEffecting = true;
    }
    if (IsResetTime()) isEffecting = false;
}

void TipEffect_Meteor::Unload(bool isReset) {
    TipEffect::Unload(isReset);
    KillTargets();
}

}  // namespace Utils::Effect
