#pragma once
// The base of the pop-up decoration effects. The owning pop-up opens an effect with OnShow() and closes it with
// Unload(true) followed by OnHide(false); a closed effect opened again runs from the beginning. An effect with
// IsActiveSelf shows itself on its first frame and hides and unloads itself (with reset) when destroyed.
//
// The clock: UpdateTime() takes the frame's real time step (the game clock's with IsTimeUnscale off), capped at
// 0.05 s, into deltaTime and adds it to currentTime; IsResetTime() starts a new cycle (currentTime back to exactly 0,
// the time beyond totalTime dropped) once currentTime is beyond totalTime.
//
// Chaining: OnShow() makes fresh OnShowComplete / OnHideComplete / UnloadComplete callbacks bound to this effect's
// own (most-derived) OnShow(next) / OnHide(next, isEffect) / Unload(next, isReset), which act on a next effect and
// do nothing without one. EffectComplete and OnResetTimes are hooks for users that set them.
// Main thread only.

#include <functional>

#include "platform/engine/objects/Component.h"
#include "ui/effects/curves/TweenTiming.h"

namespace Utils::Effect {

class TipEffect : public engine::Component {
public:
    static constexpr float kMaxStep = 0.05f;

    bool IsActiveSelf = false;
    bool IsTimeUnscale = true;
    bool IsInitialized = false;
    std::function<void(TipEffect*)> OnShowComplete;
    std::function<void(TipEffect*, bool)> OnHideComplete;
    std::function<void(TipEffect*, bool)> UnloadComplete;
    std::function<void(TipEffect*)> EffectComplete;
    std::function<void(int)> OnResetTimes;
    float deltaTime = 0.0f;
    float currentTime = 0.0f;
    float totalTime = 0.0f;
    int resetTimes = 0;

    void Start() override;
    void OnDestroy() override;

    virtual void OnShow();
    virtual void OnShow(TipEffect* tipEffect);
    // With isEffect false the object is deactivated at once; with true the base leaves it active.
    virtual void OnHide(bool isEffect);
    virtual void OnHide(TipEffect* tipEffect, bool isEffect);
    virtual void Unload(bool isReset);
    virtual void Unload(TipEffect* tipEffect, bool isReset);
    virtual void UpdateTime();
    virtual bool IsResetTime();

    // The timing of a tween of this effect: in its time mode (IsTimeUnscale: real time).
    effects::TweenTiming Timing(float duration, float delay, std::int32_t ease) const {
        return {duration, delay, ease, IsTimeUnscale};
    }
};

}  // namespace Utils::Effect
