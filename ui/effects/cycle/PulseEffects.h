#pragma once
// Pop-up effects that make an element pulse or move on a repeating cycle of the effect clock (TipEffect.h); their
// tweens run in the effect's time mode and the eases are the tween library's numbering.
//
// TipEffect_Breath: each cycle waits its delay (FirstDelay_N in the first cycle of a show with IsFirstDelay, else
// Delay_N), then scales RectBase to EndScale_N and fades GpBase (else CgBase) to EndAlpha_N over Time_N, holds
// Duration_N and comes back over Time_N. With a randomisation flag on, its values are drawn from their ranges at
// each show (times, then scales, then alphas); a show sets the start scale and alpha unless told not to.
// TipEffect_Float: a jump on the spot every DelayLJump + TimeLJump seconds (IsJump), or else, with IsLPosFloat and
// IsContinued, one endless float to the rest position + DeltaLPos and back, started at show.
// TipEffect_Rock: after Delay, CountRock rock steps on the side pivots, then (IsJump) CountJump jump steps on the
// centre pivot that stretch and squash (IsJumpScale), then (IsJumpScale) a scale bounce on the bottom pivot. The
// element keeps its place while its pivot moves: each pivot has a compensating position.
//
// Unload kills the tweens of the targets and restores nothing. TipEffect_Breath_V1 and TipEffect_Float_V1 are the
// same effects under their second names. Main thread only.

#include <cstdint>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/tween/Ease.h"
#include "ui/effects/popup/ElementEffect.h"

namespace Utils::Effect {

using effects::EaseCode;

template <class Name>
class BreathPulse : public ElementEffect {
public:
    bool IsEffectRdm = true;
    engine::Vector2 Time_Range{0.6f, 1.2f};
    engine::Vector2 Duration_Range{1.0f, 1.2f};
    engine::Vector2 Delay_Range{2.0f, 4.0f};
    bool IsFirstDelay = false;
    engine::Vector2 FirstDelay_Range{2.0f, 4.0f};
    bool NotInitialScale = false;
    bool NotInitialAphla = false;
    bool IsScaleRdm = true;
    engine::Vector2 StartScale_Range{0.9f, 1.1f};
    engine::Vector2 EndScale_Range{0.0f, 0.1f};
    std::int32_t EaseScale = EaseCode(tween::Ease::OutQuad);
    bool IsAlphaRdm = true;
    engine::Vector2 StartAlpha_Range{0.0f, 0.0f};
    engine::Vector2 EndAlpha_Range{0.2f, 0.22f};
    std::int32_t EaseAlpha = EaseCode(tween::Ease::OutQuad);
    float Time_N = 0.0f;
    float Duration_N = 0.0f;
    float Delay_N = 0.0f;
    float FirstDelay_N = 0.0f;
    float StartScale_N = 0.0f, EndScale_N = 0.0f;
    float StartAlpha_N = 0.0f, EndAlpha_N = 0.0f;
    bool isEffecting = false;
    bool isFirstEffected = false;
    float currentDelay = 0.0f;

    void OnShow() override;
    void Unload(bool isReset) override;
    void Update() override;

private:
    float CycleDelay() const { return IsFirstDelay && !isFirstEffected ? FirstDelay_N : Delay_N; }
    float CycleLength() const { return 2.0f * Time_N + Duration_N + CycleDelay(); }
};

template <class Name>
class FloatMotion : public TipEffect {
public:
    using TipEffect::OnHide;
    using TipEffect::OnShow;
    using TipEffect::Unload;

    engine::Ref<engine::RectTransform> RectBase;
    bool IsJump = false;
    float TimeLJump = 2.0f;
    float DelayLJump = 2.0f;
    float PowerLJump = 10.0f;
    int NumLJump = 3;
    std::int32_t EaseLJump = EaseCode(tween::Ease::Linear);
    bool IsLPosFloat = true;
    bool IsContinued = true;
    engine::Vector3 DeltaLPos{0.0f, 15.0f, 0.0f};
    float TimeLPos = 1.0f;
    float FirstDelayLPos = 0.0f;
    std::int32_t EaseLPos = EaseCode(tween::Ease::Linear);
    engine::Vector3 localPosition;
    bool isEffecting = false;

    void OnShow() override;
    void Unload(bool isReset) override;
    void Update() override;
};

struct TipEffect_Breath_Name;
struct TipEffect_Breath_V1_Name;
struct TipEffect_Float_Name;
struct TipEffect_Float_V1_Name;

class TipEffect_Breath : public BreathPulse<TipEffect_Breath_Name> {};
class TipEffect_Breath_V1 : public BreathPulse<TipEffect_Breath_V1_Name> {};
class TipEffect_Float : public FloatMotion<TipEffect_Float_Name> {};
class TipEffect_Float_V1 : public FloatMotion<TipEffect_Float_V1_Name> {};

class TipEffect_Rock : public TipEffect {
public:
    using TipEffect::OnHide;
    using TipEffect::OnShow;
    using TipEffect::Unload;

    engine::Ref<engine::RectTransform> RectBase;
    engine::Vector2 LeftPivot{0.2f, 0.2f};
    engine::Vector2 CenterPivot{0.5f, 0.5f};
    engine::Vector2 RightPivot{0.8f, 0.2f};
    float Delay = 3.0f;
    float TimeRock = 0.12f;
    float AngleRock = -10.0f;
    int CountRock = 6;
    std::int32_t EaseRock = EaseCode(tween::Ease::Linear);
    bool IsJump = true;
    float TimeJump = 0.18f;
    int CountJump = 2;
    std::int32_t EaseJumpUp = EaseCode(tween::Ease::OutCubic);
    std::int32_t EaseJumpDown = EaseCode(tween::Ease::InCubic);
    engine::Vector2 OffsetJump{0.0f, 50.0f};
    bool IsJumpScale = true;
    engine::Vector2 JumpScaleUp{0.92f, 1.08f};
    engine::Vector2 JumpScaleDown{1.08f, 0.92f};
    std::int32_t EaseJumpScaleUp = EaseCode(tween::Ease::OutCubic);
    std::int32_t EaseJumpScaleDown = EaseCode(tween::Ease::InCubic);
    engine::Vector2 BottomPivot{0.5f, 0.1f};
    int CountBonuce = 4;
    std::vector<float> TimeBonuce{0.14f, 0.1f, 0.06f, 0.035f};
    std::vector<engine::Vector2> BonuceScale{{0.95f, 1.05f}, {1.04f, 0.86f}, {0.98f, 1.02f}, {1.0f, 1.0f}};
    std::vector<std::int32_t> EaseJumpScaleBonuces{EaseCode(tween::Ease::OutSine), EaseCode(tween::Ease::InSine),
                                                   EaseCode(tween::Ease::OutSine), EaseCode(tween::Ease::InSine)};
    engine::Vector2 rectLocalPosition;
    engine::Vector2 rectLocalPositionLeft, rectLocalPositionRight, rectLocalPositionBottom;
    int rockCounter = 0;
    bool isRockEffecting = false, isJumpEffecting = false, isJumpScaleBounceEffecting = false;
    float delayJump = 0.0f;
    float delayJumpScaleBounce = 0.0f;

    void OnShow() override;
    void Unload(bool isReset) override;
    void Update() override;

    // At the completion of every rock tween: once the element stands upright again, it moves from one side pivot
    // to the other.
    void SwapPivot();

private:
    void StartRock();
    void StartJump();
    void StartBounce();
    void PlaceAt(const engine::Vector2& pivot, const engine::Vector2& position);
    // The bounce steps that every bounce array holds (a short array is logged at show).
    int BounceSteps() const;
};

}  // namespace Utils::Effect
