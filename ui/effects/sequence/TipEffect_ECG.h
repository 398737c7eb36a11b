#pragma once
// A heartbeat-like keyframe effect on a UI element: four channels (scale, local position, anchored position used
// only while the local-position channel is off, and alpha) of steps, each step a target, a duration, an ease of the
// tween library's numbering and a gap (offset) before the next. A cycle lasts as long as the longest channel
// (delay + times + offsets). Each cycle, once the clock passes a channel's delay, all its steps start at once as
// tweens, step i delayed by the times and offsets of the steps before it; a channel with a count plays in that many
// cycles only, until the next hide clears its counter.
//
// Scale steps use ScaleVTargets when it has one entry per ease, else ScaleTargets (uniform) when that has, else no
// tween (the run still counts). Alpha fades GpBase's colour alpha, or CgBase without a graphic.
// Hiding puts the local position (or anchored position) and the alpha back and clears the counters; unloading
// kills the tweens. The usual close, Unload(true) then OnHide(false), therefore stops and then restores.
// A channel whose arrays do not hold a step's entries is switched off with a logged error when shown.
//
// TipEffect_ECG_V1 is the same effect under its second name.

#include <cstdint>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/tween/Tween.h"
#include "ui/effects/curves/TweenTiming.h"
#include "ui/effects/popup/ElementEffect.h"

namespace Utils::Effect {

template <class Name>
class EcgKeyframes : public ElementEffect {
public:
    bool ScaleEnable = false;
    float ScaleDelay = 0.0f;
    int ScaleCount = 0;
    std::vector<engine::Vector3> ScaleVTargets;
    std::vector<float> ScaleTargets;
    std::vector<float> ScaleTimes;
    std::vector<float> ScaleOffsets;
    std::vector<std::int32_t> ScaleEases;

    bool LPosEnable = false;
    float LPosDelay = 0.0f;
    int LPosCount = 0;
    std::vector<engine::Vector3> LPosTargets;
    std::vector<float> LPosTimes;
    std::vector<float> LPosOffsets;
    std::vector<std::int32_t> LPosEases;

    bool AnchorEnable = false;
    float AnchorDelay = 0.0f;
    int AnchorCount = 0;
    std::vector<engine::Vector2> AnchorTargets;
    std::vector<float> AnchorTimes;
    std::vector<float> AnchorOffsets;
    std::vector<std::int32_t> AnchorEases;

    bool AlphaEnable = false;
    float AlphaDelay = 0.0f;
    int AlphaCount = 0;
    std::vector<float> AlphaTargets;
    std::vector<float> AlphaTimes;
    std::vector<float> AlphaOffsets;
    std::vector<std::int32_t> AlphaEases;

    engine::Vector3 originalLPos;
    engine::Vector2 originalAnchor;
    float originalAlpha = 0.0f;
    bool isEffecting_Scale = false;
    bool isEffecting_LPos = false;
    bool isEffecting_Anchor = false;
    bool isEffecting_Alpha = false;
    int effectCount_Scale = 0;
    int effectCount_LPos = 0;
    int effectCount_Anchor = 0;
    int effectCount_Alpha = 0;

    void OnShow() override;
    void OnHide(bool isEffect) override;
    void Unload(bool isReset) override;
    void Update() override;

private:
    struct Channel;
    Channel ScaleChannel();
    Channel LPosChannel();
    Channel AnchorChannel();
    Channel AlphaChannel();
    // The channel's length, or 0 with the channel switched off when its arrays are short.
    float Length(Channel channel, std::size_t targets);
    void StartRun(Channel channel);
    std::shared_ptr<tween::Tween> StepTween(Channel& channel, std::size_t i, const effects::TweenTiming& timing);
};

struct TipEffect_ECG_Name;
struct TipEffect_ECG_V1_Name;

class TipEffect_ECG : public EcgKeyframes<TipEffect_ECG_Name> {};
class TipEffect_ECG_V1 : public EcgKeyframes<TipEffect_ECG_V1_Name> {};

}  // namespace Utils::Effect
