#pragma once
// One animation of a value over a duration. Tweens are stepped once a frame by TweenManager (after Update),
// on game time (scaled by the time scale) or, with SetUpdate(true), on real time so they also play while the
// game clock is paused. A tween may name a target (the object it animates) so that all tweens of an object can
// be stopped together. Settings return the tween so they chain:
//
//   tween::ScaleTo(transform, 1.0f, 0.3f)->SetEase(tween::Ease::OutBack).SetUpdate(true).OnComplete([] { ... });

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace tween {

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    // True: real (unscaled) time; false (the default): game time.
    Tween& SetUpdate(bool unscaledTime);
    // Runs once when the tween reaches its end (not when it is killed without completing).
    Tween& OnComplete(std::function<void()> callback);
    Tween& SetTarget(const void* target);

    const void* target() const { return target_; }
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }
    Ease ease() const { return ease_; }
    bool isUnscaled() const { return unscaled_; }
    // Still running: neither completed nor killed.
    bool IsActive() const { return active_; }
    bool IsComplete() const { return completed_; }

    // Stops the tween. With `complete` it first jumps to the end value and runs the completion callback.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    // Advances by the frame's game and real time (TweenManager calls it).
    void Advance(float deltaTime, float unscaledDeltaTime);

protected:
    explicit Tween(float duration) : duration_(duration) {}
    // Called on the first step, before any value is applied: take the start value here.
    virtual void Begin() {}
    // Applies the eased progress; false when the animated object is gone, which ends the tween quietly.
    virtual bool Apply(float easedProgress) = 0;

private:
    void Finish();

    float duration_;
    float elapsed_ = 0.0f;
    Ease ease_ = Ease::Linear;
    bool unscaled_ = false;
    bool begun_ = false;
    bool active_ = true;
    bool completed_ = false;
    const void* target_ = nullptr;
    std::function<void()> onComplete_;
};

}  // namespace tween
