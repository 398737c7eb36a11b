#include "platform/tween/Tween.h"

#include <utility>

#include "platform/engine/core/Log.h"

namespace tween {

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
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

void Tween::Kill(bool complete) {
    if (!active_) return;
    if (!complete) {
        active_ = false;
        return;
    }
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    elapsed_ = duration_;
    if (!Apply(Evaluate(ease_, 1.0f))) {
        active_ = false;
        return;
    }
    Finish();
}

void Tween::Advance(float deltaTime, float unscaledDeltaTime) {
    if (!active_) return;
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    elapsed_ += unscaled_ ? unscaledDeltaTime : deltaTime;
    const bool ended = duration_ <= 0.0f || elapsed_ >= duration_;
    if (ended) elapsed_ = duration_;
    const float progress = ended ? 1.0f : elapsed_ / duration_;
    if (!Apply(Evaluate(ease_, progress))) {
        active_ = false;
        return;
    }
    if (ended) Finish();
}

void Tween::Finish() {
    active_ = false;
    completed_ = true;
    std::function<void()> callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("tween: a completion callback failed: ") + error.what());
    }
}

}  // namespace tween
