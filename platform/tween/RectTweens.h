#pragma once
// Tweens of a UI rectangle: its anchored position and its size (sizeDelta). They name the object's Transform
// as their target, as the transform tweens do, so TweenManager::Kill(rect->transform()) stops every tween that
// moves, scales, turns or sizes the object. A null rectangle gives a tween that ends on its first step.

#include <memory>

#include "platform/engine/core/Vector2.h"
#include "platform/tween/ValueTween.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace tween {

// What the rectangle's tweens name as their target: the object's Transform (null for a null rectangle).
const void* TargetOf(const engine::RectTransform* rect);

std::shared_ptr<ValueTween<engine::Vector2>> AnchorPosTo(engine::RectTransform* rect, const engine::Vector2& endValue,
                                                         float duration);
// One axis of the anchored position; the other stays as it is at each step.
std::shared_ptr<ValueTween<float>> AnchorPosXTo(engine::RectTransform* rect, float endValue, float duration);
std::shared_ptr<ValueTween<float>> AnchorPosYTo(engine::RectTransform* rect, float endValue, float duration);
std::shared_ptr<ValueTween<engine::Vector2>> SizeDeltaTo(engine::RectTransform* rect, const engine::Vector2& endValue,
                                                         float duration);

}  // namespace tween
