#pragma once
// One animation of a value over a duration. Tweens are stepped once a frame by TweenManager (after Update),
// on game time (scaled by the time scale) or, with SetUpdate(true), on real time so they also play while the
// game clock is paused. A tween may name a target (the object it animates) so that all tweens of an object can
// be stopped together. Settings return the tween so they chain:
//
//   tween::ScaleTo(transform, 1.0f, 0.3f)->SetEase(tween::Ease::OutBack).SetUpdate(true).OnComplete([] { ... });
//
// Timeline of a tween: its delay, then its loops one after the other (each `duration` long). The start value is
// taken when the delay is over, on the first step that reaches the animation. A restart loop plays start to end
// each time; a yoyo loop plays back from end to start every second time. An endless tween (loops -1) never
// completes: killing it with completion only stops it. Settings apply before the first step; changing them on
// a running tween is not supported.

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace tween {

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    // True: real (unscaled) time; false (the default): game time.
    Tween& SetUpdate(bool unscaledTime);
    // Seconds before the animation starts (before the first loop only).
    Tween& SetDelay(float seconds);
    // How many times the animation plays: 1 by default, -1 for ever (0 is taken as 1).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs once when the tween reaches its end (not when it is killed without completing).
    Tween& OnComplete(std::function<void()> callback);
    Tween& SetTarget(const void* target);

    const void* target() const { return target_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    // Seconds played since the start, the delay included.
    float elapsed() const { return position_; }
    Ease ease() const { return ease_; }
    bool isUnscaled() const { return unscaled_; }
    // Still running: neither completed nor killed.
    bool IsActive() const { return active_; }
    bool IsComplete() const { return completed_; }
    // Part of a Sequence, which steps it; TweenManager leaves it alone.
    bool IsNested() const { return nested_; }
    // Delay plus every loop; negative for an endless tween.
    float FullDuration() const;

    // Stops the tween. With `complete` it first jumps to the end value and runs the completion callback (an
    // endless tween is only stopped).
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    // Advances by the frame's game and real time (TweenManager calls it).
    void Advance(float deltaTime, float unscaledDeltaTime);
    // Plays to `position` seconds from the start, delay included (sequences drive their parts with it).
    void Goto(float position);

protected:
    explicit Tween(float duration) : duration_(duration) {}
    // Called once, when the delay is over and before any value is applied: take the start value here.
    virtual void Begin() {}
    // Applies the eased progress; false when the animated object is gone, which ends the tween quietly.
    virtual bool Apply(float easedProgress) = 0;
    // The raw progress of the current loop (0..1, already reversed on the way back of a yoyo loop).
    virtual bool ApplyRaw(float progress) { return Apply(Evaluate(ease_, progress)); }
    // Which loop the last Goto reached, from 0.
    int currentLoop() const { return loop_; }

private:
    friend class Sequence;
    void Finish();
    void Stop();
    // Brings a part of a looping sequence back to its start without taking a new start value.
    void Rewind();

    float duration_;
    float delay_ = 0.0f;
    float position_ = 0.0f;
    int loops_ = 1;
    int loop_ = 0;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = kDefaultEase;
    bool unscaled_ = false;
    bool begun_ = false;
    bool active_ = true;
    bool completed_ = false;
    bool nested_ = false;
    const void* target_ = nullptr;
    std::function<void()> onComplete_;
};

}  // namespace tween
