#pragma once
// Tweens of a transform. Each names the transform as its target (TweenManager::Kill(transform) stops them) and
// ends quietly if the transform's object is destroyed while it runs.

#include <memory>

#include "platform/engine/core/Vector3.h"
#include "platform/tween/ValueTween.h"

namespace engine {
class Transform;
}  // namespace engine

namespace tween {

// The local scale to (endValue, endValue, endValue).
std::shared_ptr<ValueTween<engine::Vector3>> ScaleTo(engine::Transform* transform, float endValue, float duration);
std::shared_ptr<ValueTween<engine::Vector3>> ScaleTo(engine::Transform* transform, const engine::Vector3& endValue,
                                                     float duration);

}  // namespace tween
