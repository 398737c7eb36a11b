#pragma once
// Pop-up effects of entrance pops, spins and sparkles, on the effect clock (TipEffect.h); their tweens run in the
// effect's time mode and the eases are the tween library's numbering.
//
// TipEffect_RoundShape: at show the outer element drops in from StartScale while fading in and the inner one pops
// in after its delays; then each cycle shakes RectShake's scale, spins RectRound (whole turns) or swings RectSwing
// (a punch of its rotation), the shake before or after the spin or swing as IsShakePriority says. A part without
// its element is switched off at show. The cycle counts the shake and the spin, or the swing when there is no spin.
// TipEffect_StarShape: after Delay_N the star grows, turns and brightens over Time_N, holds Duration_N and shrinks
// and fades back over Time_N, turning all the while; its values can be drawn at each show, and its position offset
// once per show or at every cycle.
// TipEffect_StarShapes: a group of stars; for each star that does not draw a kind of value itself, the group draws
// it from its own ranges before showing the star. Hide and unload pass on to the stars.
// TipEffect_Meteor: after Delay_N the element flies from StartPosition to EndPosition over Time_N, fading in at
// the start and out at the end (each over Time_Alpha) as FadeIn and FadeOut say.
//
// Unload kills the tweens of the targets and restores nothing. Main thread only.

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

class TipEffect_RoundShape : public ElementEffect {
public:
    engine::Ref<engine::RectTransform> RectInner;
    engine::Ref<engine::CanvasGroup> CgInner;
    engine::Ref<engine::Graphic> GpInner;
    engine::Ref<engine::RectTransform> RectShake;
    engine::Ref<engine::RectTransform> RectRound;
    engine::Ref<engine::RectTransform> RectSwing;
    float StartScale = 6.0f, EndScale = 1.0f;
    float TimeScale = 0.2f;
    std::int32_t EaseScale = effects::EaseCode(tween::Ease::OutQuad);
    float StartAlpha = 0.0f, EndAlpha = 1.0f;
    float TimeAlpha = 0.2f;
    std::int32_t EaseAlpha = effects::EaseCode(tween::Ease::OutQuad);
    float InnerStartScale = 6.0f, InnerEndScale = 1.0f;
    float InnerTimeScale = 0.2f, InnerDelayScale = 0.2f;
    std::int32_t InnerEaseScale = effects::EaseCode(tween::Ease::OutBack);
    float InnerStartAlpha = 0.0f, InnerEndAlpha = 1.0f;
    float InnerTimeAlpha = 0.2f, InnerDelayAlpha = 0.2f;
    std::int32_t InnerEaseAlpha = effects::EaseCode(tween::Ease::OutBack);
    bool IsShake = true;
    bool IsShakePriority = true;
    float DelayShake = 3.0f, TimeShake = 2.5f;
    float StrongShake = 0.1f;
    std::int32_t EaseShake = effects::EaseCode(tween::Ease::OutQuad);
    float StartRotation = 0.0f, EndRotation = -720.0f;
    bool IsRound = false;
    float DelayRound = 1.0f, TimeRound = 3.0f;
    std::int32_t EaseRound = effects::EaseCode(tween::Ease::InOutBack);
    bool IsSwing = true;
    float DelaySwing = 1.0f, TimeSwing = 1.0f;
    int StrongSwing = 2;
    std::int32_t EaseSwing = effects::EaseCode(tween::Ease::InOutBack);
    float timeDelayShake = 0.0f, timeDelayRound = 0.0f, timeDelaySwing = 0.0f;
    bool shaking = false, rounding = false, swinging = false;

    void OnShow() override;
    void Unload(bool isReset) override;
    void Update() override;

private:
    void StartShake();
    void StartRound();
    void StartSwing();
    static engine::Transform* TurnedTo(engine::RectTransform* rect, float angle);
};

class TipEffect_StarShape : public ElementEffect {
public:
    bool IsEffectRdm = true;
    engine::Vector2 Time_Range{0.6f, 1.2f}, Duration_Range{1.0f, 1.2f}, Delay_Range{2.0f, 4.0f};
    bool IsLPosRdm = false;
    bool IsLPosOnlyStartRdm = false;
    engine::Vector2 LPosStart_RangeX, LPosStart_RangeY;
    bool IsScaleRdm = true;
    engine::Vector2 StartScale_Range{0.9f, 1.1f}, EndScale_Range{0.0f, 0.1f};
    std::int32_t EaseScale = effects::EaseCode(tween::Ease::OutQuad);
    bool IsRotationRdm = true;
    engine::Vector2 StartRotation_Range{0.9f, 1.1f}, EndRotation_Range{0.0f, 0.1f};
    std::int32_t EaseRotation = effects::EaseCode(tween::Ease::OutQuad);
    bool IsAlphaRdm = true;
    engine::Vector2 StartAlpha_Range{0.0f, 0.1f}, EndAlpha_Range{0.9f, 1.0f};
    std::int32_t EaseAlpha = effects::EaseCode(tween::Ease::OutQuad);
    float Time_N = 0.0f, Duration_N = 0.0f, Delay_N = 0.0f;
    engine::Vector2 LPosOffset;
    float StartScale_N = 0.0f, EndScale_N = 0.0f;
    float StartRotation_N = 0.0f, EndRotation_N = 0.0f;
    float StartAlpha_N = 0.0f, EndAlpha_N = 0.0f;
    bool isEffecting = false;
    engine::Vector2 startLPos;

    void OnShow() override;
    void Unload(bool isReset) override;
    void Update() override;

    // Draws LPosOffset from the two position ranges.
    void DrawOffset(const engine::Vector2& rangeX, const engine::Vector2& rangeY);
};

class TipEffect_StarShapes : public TipEffect {
public:
    using TipEffect::OnHide;
    using TipEffect::OnShow;
    using TipEffect::Unload;

    std::vector<engine::Ref<TipEffect_StarShape>> StarShapes;
    engine::Vector2 Time_Range{0.6f, 1.2f}, Duration_Range{1.0f, 1.2f}, Delay_Range{2.0f, 4.0f};
    engine::Vector2 LPosStart_RangeX, LPosStart_RangeY;
    engine::Vector2 StartScale_Range{0.9f, 1.1f}, EndScale_Range{0.0f, 0.1f};
    engine::Vector2 StartRotation_Range{0.9f, 1.1f}, EndRotation_Range{0.0f, 0.1f};
    engine::Vector2 StartAlpha_Range{0.0f, 0.1f}, EndAlpha_Range{0.9f, 1.0f};

    void OnShow() override;
    void OnHide(bool isEffect) override;
    void Unload(bool isReset) override;
};

class TipEffect_Meteor : public ElementEffect {
public:
    float Time_N = 1.0f;
    float Delay_N = 3.0f;
    engine::Vector3 StartPosition, EndPosition;
    std::int32_t EasePosition = effects::EaseCode(tween::Ease::Linear);
    float StartAlpha = 0.0f, EndAlpha = 1.0f;
    float Time_Alpha = 0.2f;
    bool FadeIn = true, FadeOut = true;
    std::int32_t EaseAlpha = effects::EaseCode(tween::Ease::Linear);
    bool isEffecting = false;
    float fadeOutDelay = 0.0f;

    void OnShow() override;
    void Unload(bool isReset) override;
    void Update() override;
};

}  // namespace Utils::Effect
