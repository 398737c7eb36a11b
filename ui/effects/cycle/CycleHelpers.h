#pragma once
// What the cycle effects share: uniform draws from a (min, max) range and the tweens of a UI element they start.

#include <memory>

#include "platform/engine/core/Random.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/Tween.h"
#include "ui/effects/curves/TweenTiming.h"

namespace Utils::Effect::cycle {

// A uniform draw from [range.x, range.y], both ends included.
inline float Draw(const engine::Vector2& range) {
    static engine::RandomSource cycles("cycle effects");
    return cycles.Range(range.x, range.y);
}

// A scale tween of `transform` to (x, y, z) with `timing`.
std::shared_ptr<tween::Tween> ScaleTo(engine::Transform* transform, const engine::Vector3& end,
                                      const effects::TweenTiming& timing);
std::shared_ptr<tween::Tween> MoveTo(engine::Transform* transform, const engine::Vector3& end,
                                     const effects::TweenTiming& timing);

}  // namespace Utils::Effect::cycle
