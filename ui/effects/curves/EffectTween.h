#pragma once
// The effects' own tween: a value tween with a start delay, an ease of the tween library's numbering (TweenEase.h)
// and an optional endless back-and-forth loop, stepped by the tween library's manager like any other tween. The
// start value is taken when the delay has run out, so a tween queued behind another starts from where the first
// one left the value. Real (unscaled) time unless the timing says otherwise.
//
// The tween ends quietly when its getter gives no value or its setter returns false (the animated object is gone).

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

#include "platform/tween/Tween.h"
#include "ui/effects/curves/TweenEase.h"

namespace effects {

struct TweenTiming {
    float duration = 0.0f;
    float delay = 0.0f;
    std::int32_t ease = TweenEase::kUnset;
    bool unscaled = true;
    // Runs start -> end -> start ... without end; such a tween only stops when killed.
    bool yoyoForever = false;
};

template <class T>
class EffectTween final : public tween::Tween {
public:
    using Getter = std::function<std::optional<T>()>;
    using Setter = std::function<bool(const T&)>;

    EffectTween(Getter getter, Setter setter, T endValue, const TweenTiming& timing)
        : Tween(TotalDuration(timing)),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          end_(endValue),
          start_(endValue),
          timing_(timing) {
        SetUpdate(timing.unscaled);
    }

protected:
    bool Apply(float /*easedProgress*/) override {
        const float elapsedTime = elapsed();
        if (std::isfinite(elapsedTime) && elapsedTime < timing_.delay) return true;
        if (!started_) {
            std::optional<T> current = getter_();
            if (!current) return false;
            start_ = *current;
            started_ = true;
        }
        return setter_(start_ + (end_ - start_) * TweenEase::Evaluate(timing_.ease, Progress(elapsedTime)));
    }

private:
    static float TotalDuration(const TweenTiming& timing) {
        if (timing.yoyoForever) return std::numeric_limits<float>::infinity();
        return timing.delay + std::max(timing.duration, 0.0f);
    }

    float Progress(float elapsedTime) const {
        if (!std::isfinite(elapsedTime) || timing_.duration <= 0.0f) return 1.0f;
        const float local = (elapsedTime - timing_.delay) / timing_.duration;
        if (!timing_.yoyoForever) return std::min(local, 1.0f);
        const float lap = std::floor(local);
        const float within = local - lap;
        return static_cast<std::int64_t>(lap) % 2 == 0 ? within : 1.0f - within;
    }

    Getter getter_;
    Setter setter_;
    T end_;
    T start_;
    TweenTiming timing_;
    bool started_ = false;
};

}  // namespace effects
