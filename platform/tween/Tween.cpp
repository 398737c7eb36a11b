/*
 * Turns a time position into a loop number and a progress, and keeps track of whether the tween
 * runs, has completed or was stopped. Advance and a completing Kill both go through Goto, which
 * calls Begin once after the delay, applies the progress and then ends in Finish, or in Stop when
 * the animated object is gone. Only Finish runs the completion callback.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "platform/engine/core/Log.h"

namespace tween {

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease == Ease::Unset ? kDefaultEase : ease;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    target_ = target;
    return *this;
}

float Tween::FullDuration() const {
    if (loops_ < 0) return -1.0f;
    // A delay of 0.2, a duration of 0.5 and 3 loops give 1.7.
    return delay_ + std::max(0.0f, duration_) * static_cast<float>(loops_);
}

void Tween::Kill(bool complete) {
    if (!active_) return;
    if (!complete || loops_ < 0) {
        Stop();
        return;
    }
    Goto(FullDuration());
    if (active_) Stop();  // the end was not reached (the animated object is gone): stop quietly
}

void Tween::Advance(float deltaTime, float unscaledDeltaTime) {
    if (!active_) return;
    Goto(position_ + (unscaled_ ? unscaledDeltaTime : deltaTime));
}

void Tween::Goto(float position) {
    // A finished part of a sequence plays again when its sequence goes back over it (yoyo loops).
    if (!active_ && !(nested_ && completed_)) return;
    position_ = std::max(0.0f, position);
    // Still within the delay: nothing is applied and the start value is not taken yet.
    if (position_ < delay_) return;
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    const float local = position_ - delay_;
    bool ended = duration_ <= 0.0f;
    int loop = 0;
    float progress = 1.0f;
    if (!ended) {
        const float loopCount = static_cast<float>(loops_);
        if (loops_ >= 0 && local >= duration_ * loopCount) {
            ended = true;
            // The last loop's index decides where a yoyo ends: with 2 loops it is 1, so progress 1
            // turns into 0, the start value.
            loop = loops_ - 1;
        } else {
            loop = static_cast<int>(std::floor(local / duration_));
            // With a duration of 0.5, local 0.7 is loop 1 at progress 0.4, or 0.6 on a yoyo's way
            // back.
            progress = std::clamp((local - static_cast<float>(loop) * duration_) / duration_, 0.0f, 1.0f);
        }
    }
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) progress = 1.0f - progress;
    loop_ = loop;
    // Set before applying, so that a replayed part counts as running and Stop or Finish below has
    // the last word.
    active_ = true;
    completed_ = false;
    if (!ApplyRaw(progress)) {
        Stop();
        return;
    }
    if (ended) Finish();
}

void Tween::Stop() {
    active_ = false;
    completed_ = false;
}

// begun_ stays set, so the next Goto does not call Begin again.
void Tween::Rewind() {
    position_ = 0.0f;
    loop_ = 0;
    active_ = true;
    completed_ = false;
}

void Tween::Finish() {
    active_ = false;
    completed_ = true;
    if (!onComplete_) return;
    // Called through a copy, since the member is cleared first and the callback may set a new one.
    const std::function<void()> callback = onComplete_;
    if (!nested_) onComplete_ = nullptr;  // a part of a looping sequence completes again with every loop
    try {
        callback();
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("tween: a completion callback failed: ") + error.what());
    }
}

}  // namespace tween
