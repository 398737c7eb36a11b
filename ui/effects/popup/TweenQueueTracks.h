#pragma once
// What the tween-queue effects (TipEffect_TweenQueue, _V1, _V2) share: the designer's targets and per-target
// tracks, and playing them. When shown, every applicable track of every target starts its own tween at once (each
// waits only its own delay); a finished tween shows that track's completion effect for the target, which is how
// effects queue one after another.
//
// Tracks (prefix: targets, start/end): Scale: Rects, uniform scale; LRotation: Rects, Euler angles (the shorter
// way); LPos: Rects, offset from the rest position; Anchor: Rects, anchored offset from the rest position (only for
// a rect whose LPos track did not apply); Alpha: Gps, colour alpha; CgAlpha: Cgs, group alpha. Per track six
// arrays indexed like the targets: Starts, Ends, Times, Delays, Eases (the tween library's numbering), TipEffects.
// A track plays only when its Starts and Ends hold exactly one entry per target; its completion effects are used
// only when TipEffects does too. Times, Delays and Eases of a playing track must hold an entry per target: a short
// one switches the track off with a logged error. A target whose start equals its end (a zero offset for the
// position tracks) is left alone, completion effect included.
// Tweens follow the effect's time mode (IsTimeUnscale: real time). Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/tween/Tween.h"
#include "ui/effects/curves/TweenTiming.h"
#include "ui/effects/popup/TipEffect.h"

namespace Utils::Effect {

class TweenQueueTracks : public TipEffect {
public:
    using TipEffect::OnHide;
    using TipEffect::OnShow;
    using TipEffect::Unload;
    using Tips = std::vector<engine::Ref<TipEffect>>;
    using Floats = std::vector<float>;
    using Eases = std::vector<std::int32_t>;

    std::vector<engine::Ref<engine::RectTransform>> Rects;
    std::vector<engine::Ref<engine::Graphic>> Gps;
    std::vector<engine::Ref<engine::CanvasGroup>> Cgs;

    Floats ScaleStarts, ScaleEnds, ScaleTimes, ScaleDelays;
    Eases ScaleEases;
    Tips ScaleTipEffects;
    std::vector<engine::Vector3> LRotationStarts, LRotationEnds;
    Floats LRotationTimes, LRotationDelays;
    Eases LRotationEases;
    Tips LRotationTipEffects;
    std::vector<engine::Vector3> LPosStarts, LPosEnds;
    Floats LPosTimes, LPosDelays;
    Eases LPosEases;
    Tips LPosTipEffects;
    std::vector<engine::Vector2> AnchorStarts, AnchorEnds;
    Floats AnchorTimes, AnchorDelays;
    Eases AnchorEases;
    Tips AnchorTipEffects;
    Floats AlphaStarts, AlphaEnds, AlphaTimes, AlphaDelays;
    Eases AlphaEases;
    Tips AlphaTipEffects;
    Floats CgAlphaStarts, CgAlphaEnds, CgAlphaTimes, CgAlphaDelays;
    Eases CgAlphaEases;
    Tips CgAlphaTipEffects;

    std::vector<engine::Vector3> originalLPos;
    std::vector<engine::Vector2> originalAnchor;
    bool enableScale = false, enableLRotation = false, enableLPos = false, enableAnchor = false, enableAlpha = false,
         enableCgAlpha = false;
    bool enableScaleCplt = false, enableLRotationCplt = false, enableLPosCplt = false, enableAnchorCplt = false,
         enableAlphaCplt = false, enableCgAlphaCplt = false;

    // Each starts the target's tween of that track with its completion effect attached.
    virtual void ToScale(int index);
    virtual void ToLocalRotate(int index);
    virtual void ToLocalMove(int index);
    virtual void ToAnchorPos(int index);
    virtual void ToFade(int index);
    virtual void ToCgFade(int index);

    // Vector equality: squared length of the difference below 0.00001 squared.
    static bool Same(const engine::Vector3& a, const engine::Vector3& b);
    static bool Same(const engine::Vector2& a, const engine::Vector2& b);

protected:
    enum class Track { Scale, VScale, LRotation, LPos, Anchor, Alpha, CgAlpha };

    // Sizes the rest positions to the targets and computes the twelve flags.
    void PrepareTracks();
    // The flag for a track whose Starts and Ends hold `starts` and `ends` entries and whose Times, Delays and
    // Eases hold `times`, `delays`, `eases`; logged and off when a playing track is short.
    bool TrackOn(const char* track, std::size_t targets, std::size_t starts, std::size_t ends, std::size_t times,
                 std::size_t delays, std::size_t eases) const;

    // Play a rect's scale, rotation and position (or anchored position) tracks; false from a scale or rotation step
    // means "leave the rest of the rect alone" (a check of a subclass said so).
    void PlayRect(std::size_t i);
    virtual bool PlayScaleOf(std::size_t i, engine::Transform* rect);
    virtual bool PlayRotationOf(std::size_t i, engine::Transform* rect);
    void PlayPositionOf(std::size_t i, engine::RectTransform* rect);
    void PlayGraphic(std::size_t i);
    void PlayCanvasGroup(std::size_t i);
    // Raises the track's duration and delay maxima (the first queue keeps none).
    virtual void Gather(Track /*track*/, float /*time*/, float /*delay*/) {}
    // Records a target's value before it is played (the first queue records nothing).
    virtual void RecordAlpha(std::size_t /*i*/) {}
    virtual void RecordCgAlpha(std::size_t /*i*/) {}

    // Gives `made` the timing of entry i of the track's arrays and the effect's time mode.
    std::shared_ptr<tween::Tween> Timed(std::shared_ptr<tween::Tween> made, const Floats& times, const Floats& delays,
                                        const Eases& eases, std::size_t i) const;
    // Shows tips[i] when `tween` completes, when the list is used and the entry is there.
    void Queue(const std::shared_ptr<tween::Tween>& tween, const Tips& tips, bool used, std::size_t i);
    static bool HasTip(const Tips& tips, bool used, std::size_t i);
    static void Activate(engine::GameObject* object);

    // Calls `act` on every used completion effect of the rect, graphic and canvas-group tracks.
    template <class Act>
    void EachCompletion(Act act) const;
    virtual void EachRectCompletion(std::size_t i, const std::function<void(TipEffect&)>& act) const;
    void KillTargets() const;
    void RestorePositions();

    // Which targets' position, anchored-position and alpha tracks ran at the last show.
    std::vector<bool> lposPlayed_, anchorPlayed_, alphaPlayed_, cgAlphaPlayed_;
};

template <class Act>
void TweenQueueTracks::EachCompletion(Act act) const {
    const std::function<void(TipEffect&)> call = act;
    for (std::size_t i = 0; i < Rects.size(); ++i) {
        if (Rects[i] != nullptr) EachRectCompletion(i, call);
    }
    for (std::size_t i = 0; i < Gps.size(); ++i) {
        if (HasTip(AlphaTipEffects, enableAlphaCplt, i)) call(*AlphaTipEffects[i]);
    }
    for (std::size_t i = 0; i < Cgs.size(); ++i) {
        if (HasTip(CgAlphaTipEffects, enableCgAlphaCplt, i)) call(*CgAlphaTipEffects[i]);
    }
}

}  // namespace Utils::Effect
