/*
 * Drives pulse, float, jump and rocking motions of a UI element from a repeating clock. OnShow
 * fixes the delays, rest positions and totalTime, so it has to run before Update. Once a delay has
 * passed, Update hands a whole phase to the tween library as a batch of delayed tweens, and a flag
 * per phase keeps later frames from queuing it again until IsResetTime ends the cycle. The
 * continuous float is the exception: one endless tween that needs no clock. Unload kills the
 * tweens, which would otherwise go on writing to the transform.
 */
#include "ui/effects/cycle/PulseEffects.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/engine/core/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/curves/AlphaTarget.h"
#include "ui/effects/cycle/CycleHelpers.h"

namespace Utils::Effect {
namespace {

using cycle::Draw;

constexpr float kUpright = 0.1f;    // degrees from upright at which a rocking element counts as standing
constexpr float kSamePivot = 0.1f;  // per axis, normalised
engine::Vector3 Flat(const engine::Vector2& v) { return {v.x, v.y, 0.0f}; }
engine::Vector3 Uniform(float s) { return {s, s, s}; }

}  // namespace

// ---- TipEffect_Breath -----------------------------------------------------------------------------------------

template <class Name>
void BreathPulse<Name>::OnShow() {
    TipEffect::OnShow();
    // Cleared before CycleLength runs below, so that a new show counts FirstDelay_N again when
    // IsFirstDelay is set.
    isFirstEffected = false;
    if (IsEffectRdm) {
        Time_N = Draw(Time_Range);
        Duration_N = Draw(Duration_Range);
        Delay_N = Draw(Delay_Range);
        if (IsFirstDelay) FirstDelay_N = Draw(FirstDelay_Range);
    }
    if (RectBase != nullptr) {
        if (IsScaleRdm) {
            StartScale_N = Draw(StartScale_Range);
            EndScale_N = Draw(EndScale_Range);
        }
        if (!NotInitialScale) RectBase->transform()->SetLocalScale(Uniform(StartScale_N));
    }
    const effects::AlphaTarget alpha = Alpha();
    if (alpha.exists()) {
        if (IsAlphaRdm) {
            StartAlpha_N = Draw(StartAlpha_Range);
            EndAlpha_N = Draw(EndAlpha_Range);
        }
        if (!NotInitialAphla) alpha.SetAlpha(StartAlpha_N);
    }
    isEffecting = false;
    totalTime = CycleLength();
}

template <class Name>
void BreathPulse<Name>::Update() {
    if (!IsInitialized || !HasTarget()) return;
    const effects::AlphaTarget alpha = Alpha();
    UpdateTime();
    currentDelay = CycleDelay();
    if (currentTime > currentDelay && !isEffecting) {
        const float back = Time_N + Duration_N;
        if (RectBase != nullptr) {
            engine::Transform* t = RectBase->transform();
            cycle::ScaleTo(t, Uniform(EndScale_N), Timing(Time_N, 0.0f, EaseScale));
            cycle::ScaleTo(t, Uniform(StartScale_N), Timing(Time_N, back, EaseScale));
        }
        alpha.FadeTo(EndAlpha_N, Timing(Time_N, 0.0f, EaseAlpha));
        alpha.FadeTo(StartAlpha_N, Timing(Time_N, back, EaseAlpha));
        isEffecting = true;
        // From here on CycleDelay returns Delay_N. The running cycle is not affected: isEffecting
        // blocks a second start, and totalTime keeps the first delay until the reset recomputes
        // it.
        isFirstEffected = true;
    }
    if (IsResetTime()) {
        isEffecting = false;
        totalTime = CycleLength();
    }
}

template <class Name>
void BreathPulse<Name>::Unload(bool isReset) {
    TipEffect::Unload(isReset);
    KillTargets();
}

// The template bodies live in this .cpp, so a further Name needs its own instantiation here or its
// class fails to link.
template class BreathPulse<TipEffect_Breath_Name>;
template class BreathPulse<TipEffect_Breath_V1_Name>;

// ---- TipEffect_Float ------------------------------------------------------------------------------------------

template <class Name>
void FloatMotion<Name>::OnShow() {
    TipEffect::OnShow();
    if (RectBase == nullptr) return;
    engine::Transform* t = RectBase->transform();
    localPosition = t->localPosition();
    if (IsJump) {
        isEffecting = false;
        totalTime = TimeLJump + DelayLJump;
    } else if (IsLPosFloat && IsContinued) {
        // Yoyo with -1 loops plays there and back without end, so Update has nothing to restart
        // and returns early for it.
        cycle::MoveTo(t, localPosition + DeltaLPos, Timing(TimeLPos, FirstDelayLPos, EaseLPos))
            ->SetLoops(-1, tween::LoopType::Yoyo);
    }
}

template <class Name>
void FloatMotion<Name>::Update() {
    if (RectBase == nullptr || !IsJump) return;
    UpdateTime();
    if (currentTime > DelayLJump && !isEffecting) {
        // The target is the rest position itself, so the element lands where it began.
        effects::Timed(tween::LocalJumpTo(RectBase->transform(), localPosition, PowerLJump, NumLJump, TimeLJump),
                       Timing(TimeLJump, 0.0f, EaseLJump));
        isEffecting = true;
    }
    if (IsResetTime()) isEffecting = false;
}

template <class Name>
void FloatMotion<Name>::Unload(bool isReset) {
    TipEffect::Unload(isReset);
    if (RectBase != nullptr) tween::TweenManager::Kill(RectBase->transform());
}

template class FloatMotion<TipEffect_Float_Name>;
template class FloatMotion<TipEffect_Float_V1_Name>;

// ---- TipEffect_Rock -------------------------------------------------------------------------------------------

int TipEffect_Rock::BounceSteps() const {
    // The shortest array sets the limit, so StartBounce can index the three arrays by step and
    // stay in range: with CountBonuce 4 and one array of 3 entries, 3 steps play.
    const std::size_t shortest = std::min({TimeBonuce.size(), BonuceScale.size(), EaseJumpScaleBonuces.size()});
    return std::min(CountBonuce, static_cast<int>(shortest));
}

void TipEffect_Rock::OnShow() {
    TipEffect::OnShow();
    if (RectBase == nullptr) return;
    rockCounter = 0;
    isRockEffecting = isJumpEffecting = isJumpScaleBounceEffecting = false;
    const float rockTime = TimeRock * static_cast<float>(CountRock);
    const float jumpTime = TimeJump * static_cast<float>(CountJump);
    totalTime = Delay + rockTime;
    engine::Transform* t = RectBase->transform();
    const engine::Vector2 size = RectBase->sizeDelta;
    const engine::Vector3 scale = t->localScale();
    // Centred before the position is read, because the offsets below are measured from
    // CenterPivot.
    RectBase->pivot = CenterPivot;
    const engine::Vector3 p = t->localPosition();
    rectLocalPosition = {p.x, p.y};
    // Gives the local position that keeps the element in place under another pivot. For a width of
    // 100 at scale 1, moving the pivot from 0.5 to 0.2 shifts x by 100 * (0.2 - 0.5) = -30.
    const auto compensating = [&](const engine::Vector2& pivot) {
        return engine::Vector2{p.x + scale.x * (size.x * (pivot.x - CenterPivot.x)),
                               p.y + scale.y * (size.y * (pivot.y - CenterPivot.y))};
    };
    rectLocalPositionLeft = compensating(LeftPivot);
    rectLocalPositionRight = compensating(RightPivot);
    if (!IsJump) return;
    delayJump = rockTime;
    if (!IsJumpScale) {
        totalTime += jumpTime;
        return;
    }
    delayJumpScaleBounce = rockTime + jumpTime;
    rectLocalPositionBottom = compensating(BottomPivot);
    if (TimeBonuce.empty() || BounceSteps() < CountBonuce) {
        engine::Debug::LogError(
            "TipEffect_Rock: the bounce arrays hold fewer steps than CountBonuce; the bounce "
            "plays only the steps they hold");
    }
    totalTime += jumpTime + std::accumulate(TimeBonuce.begin(), TimeBonuce.end(), 0.0f);
}

void TipEffect_Rock::PlaceAt(const engine::Vector2& pivot, const engine::Vector2& position) {
    RectBase->pivot = pivot;
    RectBase->transform()->SetLocalPosition(Flat(position));
}

// Queues the steps back to back, step k after (k - 1) * TimeRock. Odd steps up to the ninth tilt,
// the others go upright: AngleRock -10 with six steps gives -10, 0, 10, 0, -10, 0. The sign of
// AngleRock picks the first side pivot.
void TipEffect_Rock::StartRock() {
    if (AngleRock > 0.0f) PlaceAt(LeftPivot, rectLocalPositionLeft);
    if (AngleRock < 0.0f) PlaceAt(RightPivot, rectLocalPositionRight);
    // The callback may run after the effect is gone, so it holds a Ref and checks it instead of
    // capturing this.
    engine::Ref<TipEffect_Rock> self(this);
    for (int i = 0; i < CountRock; ++i) {
        const int k = ++rockCounter;
        float angle = 0.0f;
        if (k == 1 || k == 5 || k == 9) angle = AngleRock;
        if (k == 3 || k == 7) angle = -AngleRock;
        const float delay = static_cast<float>(k - 1) * TimeRock;
        effects::Timed(tween::LocalRotateTo(RectBase->transform(), {0.0f, 0.0f, angle}, TimeRock),
                       Timing(TimeRock, delay, EaseRock))
            ->OnComplete([self] {
                if (TipEffect_Rock* live = self.get()) live->SwapPivot();
            });
    }
    isRockEffecting = true;
}

void TipEffect_Rock::SwapPivot() {
    if (RectBase == nullptr) return;
    float z = RectBase->transform()->localEulerAngles().z;
    if (z > 180.0f) z -= 360.0f;  // reported from 0 up to 360
    // A step that ended tilted keeps its pivot: a tilt of -10 is reported as 350, becomes -10
    // again above and returns here.
    if (std::fabs(z) > kUpright) return;
    const engine::Vector2 pivot = RectBase->pivot;
    const auto near = [&pivot](const engine::Vector2& other) {
        return std::fabs(pivot.x - other.x) < kSamePivot && std::fabs(pivot.y - other.y) < kSamePivot;
    };
    // A pivot near neither side stays as it is. With the default pivots that covers the centre
    // one, so a rock callback arriving after StartJump does not undo its placement.
    if (near(LeftPivot)) {
        PlaceAt(RightPivot, rectLocalPositionRight);
    } else if (near(RightPivot)) {
        PlaceAt(LeftPivot, rectLocalPositionLeft);
    }
}

void TipEffect_Rock::StartJump() {
    PlaceAt(CenterPivot, rectLocalPosition);
    engine::Transform* t = RectBase->transform();
    for (int i = 0; i < CountJump; ++i) {
        // Even steps rise and odd ones return to rest, so an even CountJump ends at
        // rectLocalPosition.
        const bool up = i % 2 == 0;
        const float delay = static_cast<float>(i) * TimeJump;
        cycle::MoveTo(t, Flat(up ? rectLocalPosition + OffsetJump : rectLocalPosition),
                      Timing(TimeJump, delay, up ? EaseJumpUp : EaseJumpDown));
        if (IsJumpScale) {
            cycle::ScaleTo(t, Flat(up ? JumpScaleUp : JumpScaleDown),
                           Timing(TimeJump, delay, up ? EaseJumpScaleUp : EaseJumpScaleDown));
        }
    }
    isJumpEffecting = true;
}

void TipEffect_Rock::StartBounce() {
    engine::Transform* t = RectBase->transform();
    // Jump tweens still running would overwrite the position and scale set next. Setting
    // JumpScaleDown outright lets the bounce begin from the same squash even if the last jump
    // tween was cut short.
    tween::TweenManager::Kill(t);
    PlaceAt(BottomPivot, rectLocalPositionBottom);
    t->SetLocalScale(Flat(JumpScaleDown));
    float delay = 0.0f;
    for (int i = 0; i < BounceSteps(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        cycle::ScaleTo(t, Flat(BonuceScale[at]), Timing(TimeBonuce[at], delay, EaseJumpScaleBonuces[at]));
        delay += TimeBonuce[at];
    }
    isJumpScaleBounceEffecting = true;
}

void TipEffect_Rock::Update() {
    if (RectBase == nullptr) return;
    UpdateTime();
    if (currentTime > Delay) {
        if (!isRockEffecting) StartRock();
        if (IsJump) {
            if (!isJumpEffecting && currentTime > Delay + delayJump) StartJump();
            if (IsJumpScale && !isJumpScaleBounceEffecting && currentTime > Delay + delayJumpScaleBounce) {
                StartBounce();
            }
        }
    }
    if (IsResetTime()) {
        // StartRock takes its angles and delays from this counter. Left at 6, the next cycle would
        // begin with the angle of step 7 and a delay of 6 * TimeRock.
        rockCounter = 0;
        isRockEffecting = isJumpEffecting = isJumpScaleBounceEffecting = false;
    }
}

void TipEffect_Rock::Unload(bool isReset) {
    TipEffect::Unload(isReset);
    if (RectBase != nullptr) tween::TweenManager::Kill(RectBase->transform());
}

}  // namespace Utils::Effect
