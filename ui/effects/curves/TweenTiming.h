#pragma once
// How an effect times one tween of the tween library: its duration, a start delay, an ease of the library's
// numbering as scene objects store it (0 unset: the library's default ease) and the time mode (real time unless
// told otherwise, as the effects run). Made tweens take it at once, before their first step:
//
//   effects::Timed(tween::ScaleTo(transform, 1.2f, timing.duration), timing);
//
// The library takes a tween's start value when its delay runs out, so tweens queued one behind the other on the
// same value each start from where the one before left it.

#include <cstdint>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace effects {

struct TweenTiming {
    float duration = 0.0f;
    float delay = 0.0f;
    std::int32_t ease = static_cast<std::int32_t>(tween::Ease::Unset);
    bool unscaled = true;
};

// The stored number of an ease, for defaults written by name.
constexpr std::int32_t EaseCode(tween::Ease ease) { return static_cast<std::int32_t>(ease); }

// Gives `made` the delay, ease and time mode of `timing`; returns it for chaining.
template <class T>
std::shared_ptr<T> Timed(std::shared_ptr<T> made, const TweenTiming& timing) {
    if (made == nullptr) return made;
    made->SetDelay(timing.delay).SetEase(tween::EaseFromCode(timing.ease)).SetUpdate(timing.unscaled);
    return made;
}

}  // namespace effects
