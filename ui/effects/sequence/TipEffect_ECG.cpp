/*
 * Plays keyframe channels for scale, position and alpha, each a chain of timed steps that can
 * repeat. OnShow checks the arrays, records the original position and alpha and takes the longest
 * channel as the total time. Update starts a channel's run once its delay has passed and rearms
 * the channels when the period is over. OnHide puts position and alpha back and clears the counts,
 * and Unload kills the tweens. All channels share Length and StartRun through a small view of
 * their fields.
 */
#include "ui/effects/sequence/TipEffect_ECG.h"

#include <algorithm>
#include <string>

#include "app/text/ExtensionCollections.h"
#include "app/text/FloatCalc.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/curves/AlphaTarget.h"

namespace Utils::Effect {

// A view of one channel's fields, built anew for each call. The flags and the run counter are
// references, so changes reach the component even though the view is passed by value.
template <class Name>
struct EcgKeyframes<Name>::Channel {
    enum class Kind { Scale, LPos, Anchor, Alpha };
    Kind kind;
    const char* name;
    bool& enable;
    float delay;
    // Number of runs allowed per show; 0 means no limit.
    int count;
    const std::vector<float>& times;
    const std::vector<float>& offsets;
    const std::vector<std::int32_t>& eases;
    bool& started;
    int& runs;
};

template <class Name>
typename EcgKeyframes<Name>::Channel EcgKeyframes<Name>::ScaleChannel() {
    // Initialised by position, so the order must follow the struct. Times and offsets have the
    // same type, and swapping them would still compile.
    return {Channel::Kind::Scale, "Scale",      ScaleEnable, ScaleDelay,        ScaleCount,
            ScaleTimes,           ScaleOffsets, ScaleEases,  isEffecting_Scale, effectCount_Scale};
}

template <class Name>
typename EcgKeyframes<Name>::Channel EcgKeyframes<Name>::LPosChannel() {
    return {Channel::Kind::LPos, "LPos",      LPosEnable, LPosDelay,        LPosCount,
            LPosTimes,           LPosOffsets, LPosEases,  isEffecting_LPos, effectCount_LPos};
}

template <class Name>
typename EcgKeyframes<Name>::Channel EcgKeyframes<Name>::AnchorChannel() {
    return {Channel::Kind::Anchor, "Anchor",      AnchorEnable, AnchorDelay,        AnchorCount,
            AnchorTimes,           AnchorOffsets, AnchorEases,  isEffecting_Anchor, effectCount_Anchor};
}

template <class Name>
typename EcgKeyframes<Name>::Channel EcgKeyframes<Name>::AlphaChannel() {
    return {Channel::Kind::Alpha, "Alpha",      AlphaEnable, AlphaDelay,        AlphaCount,
            AlphaTimes,           AlphaOffsets, AlphaEases,  isEffecting_Alpha, effectCount_Alpha};
}

// The number of eases sets the number of steps. Delay 0.5, times {0.2, 0.3} and offsets {0.1, 0}
// give 1.1.
template <class Name>
float EcgKeyframes<Name>::Length(Channel channel, std::size_t targets) {
    const std::size_t steps = channel.eases.size();
    if (channel.times.empty() || channel.offsets.empty() || channel.times.size() < steps ||
        channel.offsets.size() < steps || targets < steps) {
        engine::Debug::LogError(std::string("TipEffect_ECG on ") + name() + ": the " + channel.name +
                                " steps lack entries; the channel is off");
        // Writes through the reference and so switches the channel off on the component itself;
        // the zero keeps it out of the maximum in OnShow.
        channel.enable = false;
        return 0.0f;
    }
    return channel.delay + Extension::Sum<float, FloatCalc>(channel.times) +
           Extension::Sum<float, FloatCalc>(channel.offsets);
}

template <class Name>
void EcgKeyframes<Name>::OnShow() {
    TipEffect::OnShow();
    float scale = 0.0f, position = 0.0f, anchor = 0.0f, alpha = 0.0f;
    if (RectBase != nullptr) {
        // The scale targets are chosen per run (vector form, uniform form or none), so none is short.
        if (ScaleEnable) scale = Length(ScaleChannel(), ScaleEases.size());
        if (LPosEnable) {
            originalLPos = RectBase->transform()->localPosition();
            position = Length(LPosChannel(), LPosTargets.size());
        } else if (AnchorEnable) {
            originalAnchor = RectBase->anchoredPosition;
            anchor = Length(AnchorChannel(), AnchorTargets.size());
        }
    } else {
        // Without a rect these channels must be off, because StepTween uses RectBase without a
        // null test.
        ScaleEnable = false;
        LPosEnable = false;
        AnchorEnable = false;
    }
    if (CgBase != nullptr || GpBase != nullptr) {
        if (AlphaEnable) {
            alpha = Length(AlphaChannel(), AlphaTargets.size());
            // When both targets are set, the graphic's alpha is the one recorded.
            originalAlpha = GpBase != nullptr ? GpBase->color.a : CgBase->alpha();
        }
    } else {
        AlphaEnable = false;
    }
    // Channels run side by side, so the longest one counts and not their sum.
    totalTime = std::max({scale, position, anchor, alpha});
}

template <class Name>
std::shared_ptr<tween::Tween> EcgKeyframes<Name>::StepTween(Channel& channel, std::size_t i,
                                                            const effects::TweenTiming& timing) {
    const std::size_t steps = channel.eases.size();
    switch (channel.kind) {
    case Channel::Kind::Scale:
        // The vector list wins when its size equals the step count, then the uniform list. If
        // neither fits, no tween is made, though the run still counts.
        if (ScaleVTargets.size() == steps)
            return effects::Timed(tween::ScaleTo(RectBase->transform(), ScaleVTargets[i], timing.duration), timing);
        if (ScaleTargets.size() == steps) {
            const float s = ScaleTargets[i];
            return effects::Timed(tween::ScaleTo(RectBase->transform(), s, timing.duration), timing);
        }
        return nullptr;
    case Channel::Kind::LPos:
        // Targets are absolute local positions, not offsets from the original one.
        return effects::Timed(tween::LocalMoveTo(RectBase->transform(), LPosTargets[i], timing.duration), timing);
    case Channel::Kind::Anchor:
        return effects::Timed(tween::AnchorPosTo(RectBase.get(), AnchorTargets[i], timing.duration), timing);
    case Channel::Kind::Alpha: return Alpha().FadeTo(AlphaTargets[i], timing);
    }
    return nullptr;
}

template <class Name>
void EcgKeyframes<Name>::StartRun(Channel channel) {
    // The comparison is strict: with a delay of 0 the run waits until currentTime is above zero.
    if (!channel.enable || !(currentTime > channel.delay) || channel.started) return;
    // With a count of 2, runs 0 and 1 pass and the third attempt stops here.
    if (channel.count != 0 && channel.runs >= channel.count) return;
    float delayOfStep = 0.0f;
    // All steps are created at once and spaced by their delays: times {0.2, 0.3} with offsets
    // {0.1, 0} start at 0 and 0.3. The channel's own delay is left out because it has already
    // elapsed.
    for (std::size_t i = 0; i < channel.eases.size(); ++i) {
        effects::TweenTiming timing{channel.times[i], delayOfStep, channel.eases[i], IsTimeUnscale};
        StepTween(channel, i, timing);
        delayOfStep += channel.times[i] + channel.offsets[i];
    }
    channel.started = true;
    ++channel.runs;
}

template <class Name>
void EcgKeyframes<Name>::Update() {
    if (!IsInitialized || !HasTarget()) return;
    UpdateTime();
    StartRun(ScaleChannel());
    if (LPosEnable) {
        StartRun(LPosChannel());
    } else {
        StartRun(AnchorChannel());
    }
    StartRun(AlphaChannel());
    // Rearms the channels but keeps the run counts, so a channel that has used up its count stays
    // quiet in later periods.
    if (IsResetTime()) {
        isEffecting_Scale = false;
        isEffecting_LPos = false;
        isEffecting_Anchor = false;
        isEffecting_Alpha = false;
    }
}

template <class Name>
void EcgKeyframes<Name>::OnHide(bool isEffect) {
    TipEffect::OnHide(isEffect);
    if (RectBase != nullptr) {
        isEffecting_Scale = false;
        // Zeroing the count gives the next show its full number of runs.
        effectCount_Scale = 0;
        if (LPosEnable) {
            RectBase->transform()->SetLocalPosition(originalLPos);
            isEffecting_LPos = false;
            effectCount_LPos = 0;
        } else if (AnchorEnable) {
            RectBase->anchoredPosition = originalAnchor;
            isEffecting_Anchor = false;
            effectCount_Anchor = 0;
        }
    }
    if (AlphaEnable) {
        Alpha().SetAlpha(originalAlpha);
        isEffecting_Alpha = false;
        effectCount_Alpha = 0;
    }
}

template <class Name>
void EcgKeyframes<Name>::Unload(bool isReset) {
    TipEffect::Unload(isReset);
    // Steps of a run are created in advance, so some may still be waiting for their delay; they
    // have to go too.
    KillTargets();
}

// The member definitions live in this source file, so other units can link only against the
// instantiations listed here. A further name type needs its own line.
template class EcgKeyframes<TipEffect_ECG_Name>;
template class EcgKeyframes<TipEffect_ECG_V1_Name>;

}  // namespace Utils::Effect
