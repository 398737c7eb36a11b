/*
 * Starts the cycle effects' scale and move tweens through the tween library, with Timed adding
 * delay, ease and time mode before the first step.
 */
#include "ui/effects/cycle/CycleHelpers.h"

#include "platform/tween/TransformTweens.h"

namespace Utils::Effect::cycle {

std::shared_ptr<tween::Tween> ScaleTo(engine::Transform* transform, const engine::Vector3& end,
                                      const effects::TweenTiming& timing) {
    return effects::Timed(tween::ScaleTo(transform, end, timing.duration), timing);
}

// `end` is a local position, relative to the parent.
std::shared_ptr<tween::Tween> MoveTo(engine::Transform* transform, const engine::Vector3& end,
                                     const effects::TweenTiming& timing) {
    return effects::Timed(tween::LocalMoveTo(transform, end, timing.duration), timing);
}

}  // namespace Utils::Effect::cycle
