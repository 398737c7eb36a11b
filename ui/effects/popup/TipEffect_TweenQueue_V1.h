#pragma once
// The second tween queue (see TweenQueueTracks.h), its showing split into overridable steps: InitialData,
// InitialRects, InitialGps, InitialCgs, and, when EffectComplete is set, the ShowDelay routine that raises it
// TotalEffectTime seconds of real time after the show (or, with TotalEffectTime 0, after the largest track
// duration plus the largest track delay of the targets played). Hiding passes isEffect on to the completion
// effects and restores nothing; Unload(true) kills the tweens and puts back the positions and alphas of the
// targets played at the last show (scale and rotation never).

#include <vector>

#include "platform/engine/time/Routine.h"
#include "ui/effects/popup/TweenQueueTracks.h"

namespace Utils::Effect {

class TipEffect_TweenQueue_V1 : public TweenQueueTracks {
public:
    using TweenQueueTracks::OnHide;
    using TweenQueueTracks::OnShow;
    using TweenQueueTracks::Unload;

    float TotalEffectTime = 0.0f;
    float curTimeScale = 0.0f, curTimeLRotation = 0.0f, curTimeLPos = 0.0f, curTimeAnchor = 0.0f, curTimeAlpha = 0.0f,
          curTimeCgAlpha = 0.0f;
    float curDelayScale = 0.0f, curDelayLRotation = 0.0f, curDelayLPos = 0.0f, curDelayAnchor = 0.0f,
          curDelayAlpha = 0.0f, curDelayCgAlpha = 0.0f;
    std::vector<float> originalAlpha;
    std::vector<float> originalCgAlpha;

    void OnShow() override;
    void OnHide(bool isEffect) override;
    void Unload(bool isReset) override;

    virtual void InitialData();
    virtual void InitialRects();
    virtual void InitialGps();
    virtual void InitialCgs();
    virtual engine::Routine ShowDelay();

protected:
    void Gather(Track track, float time, float delay) override;
    void RecordAlpha(std::size_t i) override { originalAlpha[i] = Gps[i]->color.a; }
    void RecordCgAlpha(std::size_t i) override { originalCgAlpha[i] = Cgs[i]->alpha(); }
    // The duration maxima and the delay maxima, in track order.
    virtual std::vector<float> TimeMaxima() const;
    virtual std::vector<float> DelayMaxima() const;
};

}  // namespace Utils::Effect
