#pragma once
// Pop-up effects that drive other components on the effect clock (TipEffect.h), and one that fits a pop-up to a
// portrait machine.
//
// TipEffect_PS: plays PSBase (with the systems below it) once a cycle: after FirstDelay_N in the first cycle of a
// show, after Delay_N in later ones while IsLoop_N; before a play it may move TranBase to a random offset from its
// recorded position and add a random amount to its recorded scale, then fit it to a portrait machine. Unload puts
// TranBase back at its recorded position and stops the systems.
// TipEffect_HVScale: at show, scales each listed transform (and its direct children) for the orientation:
// by Ratios[i] on a portrait machine unless the scene object says otherwise. Arrays left empty are filled once,
// the orientation included, at the first show.
// TipEffect_SkelLoop: plays SgEffectName once a cycle on the UI skeleton, after FirstDelay in the very first cycle
// of the object's life and FollowDelay after that, and reports each completed animation by name (OnSkelComplete).
// TipEffect_Shiny: after Delay each cycle, sweeps the shine's factor from 0 to 1 at Speed a second; a sweep that
// ends and a cycle that ends each count a repetition (so two a cycle), which puts the factor back at 0.
// TipEffect_Shiny_V1: FirstDelay and FirstSpeed until the first repetition; stops after Count repetitions.
// TipEffect_Transition: dissolves the graphic in (Factor0T1) or out once, after FirstDelay, and holds the end;
// later cycles only count repetitions, Times of them at the most. With Times 0 it never shows.
//
// Speed and FirstSpeed must not be 0 (the cycle lasts 1 / Speed). Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/Ease.h"
#include "ui/effects/material/MaterialEffects.h"
#include "ui/effects/popup/TipEffect.h"

namespace Utils::Effect {

class TipEffect_PS : public TipEffect {
public:
    using TipEffect::OnHide;
    using TipEffect::OnShow;
    using TipEffect::Unload;

    engine::Ref<engine::Transform> TranBase;
    engine::Ref<particles::ParticleSystem> PSBase;
    std::vector<engine::Ref<particles::ParticleSystem>> PSChildren;
    bool IsLoop_N = true;
    engine::Vector2 RdmFirstDelay;
    float FirstDelay_N = 1.0f;
    engine::Vector2 RdmDelay;
    float Delay_N = 2.0f;
    engine::Vector2 RdmTime;
    float Time_N = 1.0f;
    bool IsRdmLposOnInitial = false;
    bool IsRdmLpos = true;
    engine::Vector2 RdmLposX{-30.0f, 30.0f}, RdmLposY{-30.0f, 30.0f};
    bool IsRdmScaleOnInitial = false;
    bool IsRdmScale = true;
    bool IsFollowHVScale = true;
    float ScaleRatio = 0.0f;
    bool IsSelfScale = true;
    engine::Vector2 RdmScale{-0.1f, 0.1f};
    bool isEffecting = false;
    bool isFirst = false;
    bool isLposRdmed = false, isScaleRdmed = false;
    engine::Vector3 originalLPos, originalScale;

    void OnShow() override;
    void Unload(bool isReset) override;
    void Update() override;
    // Plays once the clock is beyond `currentDelay`, once a cycle.
    void PlayPS(float currentDelay);

private:
    void StopAll();
};

class TipEffect_HVScale : public TipEffect {
public:
    using TipEffect::OnHide;
    using TipEffect::OnShow;
    using TipEffect::Unload;

    std::vector<engine::Ref<engine::Transform>> Transforms;
    std::vector<engine::Vector3> OriginalScales;
    std::vector<float> Ratios;
    std::vector<bool> HowChecks;
    std::vector<bool> IsScaleSelf;

    void OnShow() override;
};

class TipEffect_SkelLoop : public TipEffect {
public:
    using TipEffect::OnHide;
    using TipEffect::OnShow;
    using TipEffect::Unload;

    engine::Ref<skeleton::SkeletonGraphic> SgEffect;
    std::string SgEffectName;
    float Duration = 0.0f;
    float FirstDelay = 0.0f;
    float FollowDelay = 0.0f;
    std::function<void(const std::string&)> OnSkelComplete;
    bool isEffecting = false;
    bool isFirst = true;

    void OnShow() override;
    void Unload(bool isReset) override;
    void Update() override;
    void PlaySkel(float delayTime);
    // Fades the skeleton's colour alpha to endAlpha over `time` (at once for a time of 0 or less).
    void ToFade(float endAlpha, float time, std::int32_t ease);
    void AnimationState_Complete(const skeleton::TrackEntry& trackEntry);

private:
    // The completion listeners this effect added (one a show), newest last.
    std::vector<int> listeners_;
};

class TipEffect_Shiny : public TipEffect {
public:
    using TipEffect::OnHide;
    using TipEffect::OnShow;
    using TipEffect::Unload;

    engine::Ref<effects::ShineEffect> ShineEffect_N;
    float Delay = 1.0f;
    float Speed = 1.0f;
    bool Disable = false;

    void OnShow() override;
    void Unload(bool isReset) override;
    void Update() override;

protected:
    virtual float DelayInForce() const { return Delay; }
    virtual float SpeedInForce() const { return Speed; }
    // A repetition: resetTimes grows, Counted() runs, OnResetTimes hears it and the factor goes back to 0.
    void CountRepetition();
    virtual void Counted() {}
};

class TipEffect_Shiny_V1 : public TipEffect_Shiny {
public:
    float FirstDelay = 1.0f;
    float FirstSpeed = 1.0f;
    int Count = 0;

    void OnShow() override;
    void Unload(bool isReset) override;

protected:
    float DelayInForce() const override { return resetTimes == 0 ? FirstDelay : Delay; }
    float SpeedInForce() const override { return resetTimes == 0 ? FirstSpeed : Speed; }
    void Counted() override;
};

class TipEffect_Transition : public TipEffect {
public:
    using TipEffect::OnHide;
    using TipEffect::OnShow;
    using TipEffect::Unload;

    engine::Ref<effects::DissolveEffect> DissolveEffect_N;
    bool Factor0T1 = false;
    int Times = -1;
    float FirstDelay = 1.0f;
    float Delay = 1.0f;
    float Speed = 1.0f;
    bool Disable = false;

    void OnShow() override;
    void Unload(bool isReset) override;
    void Update() override;
    void SetDissolveColor(const engine::Color& color);

private:
    float StartFactor() const { return Factor0T1 ? 0.0f : 1.0f; }
};

}  // namespace Utils::Effect
