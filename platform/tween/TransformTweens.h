#pragma once
// Tweens of a transform. Each names the transform as its target (TweenManager::Kill(transform) stops them) and
// ends quietly if the transform's object is destroyed while it runs. Positions, rotations and scales are local
// unless the name says world. Punches and shakes come back to the value they started from; their `vibrato` is
// swings a second.

#include <memory>

#include "platform/engine/core/Vector3.h"
#include "platform/tween/ShapeTween.h"
#include "platform/tween/ValueTween.h"

namespace engine {
class Transform;
}  // namespace engine

namespace tween {

// Fast: the shorter way round on each axis, never more than half a turn. FastBeyond360: straight from the
// start angles to the end angles, so (0, 0, -720) turns twice.
enum class RotateMode { Fast, FastBeyond360 };

// The local scale to (endValue, endValue, endValue).
std::shared_ptr<ValueTween<engine::Vector3>> ScaleTo(engine::Transform* transform, float endValue, float duration);
std::shared_ptr<ValueTween<engine::Vector3>> ScaleTo(engine::Transform* transform, const engine::Vector3& endValue,
                                                     float duration);

// One axis of the local scale; the other axes stay as they are at each step.
std::shared_ptr<ValueTween<float>> ScaleXTo(engine::Transform* transform, float endValue, float duration);
std::shared_ptr<ValueTween<float>> ScaleYTo(engine::Transform* transform, float endValue, float duration);

std::shared_ptr<ValueTween<engine::Vector3>> LocalMoveTo(engine::Transform* transform, const engine::Vector3& endValue,
                                                         float duration);
// One axis of the local position; the other axes stay as they are at each step.
std::shared_ptr<ValueTween<float>> LocalMoveXTo(engine::Transform* transform, float endValue, float duration);
std::shared_ptr<ValueTween<float>> LocalMoveYTo(engine::Transform* transform, float endValue, float duration);
// The world position.
std::shared_ptr<ValueTween<engine::Vector3>> MoveTo(engine::Transform* transform, const engine::Vector3& endValue,
                                                    float duration);

// The world position along the cubic Bezier curve from where it starts, bowed by the controls `first` and
// `second`, to `endValue`.
std::shared_ptr<ShapeTween<engine::Vector3>> CubicPathTo(engine::Transform* transform, const engine::Vector3& first,
                                                         const engine::Vector3& second, const engine::Vector3& endValue,
                                                         float duration);

// The local rotation to the Euler angles `endValue` (degrees).
std::shared_ptr<ShapeTween<engine::Vector3>> LocalRotateTo(engine::Transform* transform,
                                                           const engine::Vector3& endValue, float duration,
                                                           RotateMode mode = RotateMode::Fast);

// To `endValue` while hopping `numJumps` times (at least one) up to `jumpPower` above the straight path.
std::shared_ptr<ShapeTween<engine::Vector3>> LocalJumpTo(engine::Transform* transform, const engine::Vector3& endValue,
                                                         float jumpPower, int numJumps, float duration);

// Out by `punch` and back, swinging beyond the start by `elasticity` (0..1) of each swing.
std::shared_ptr<ShapeTween<engine::Vector3>> PunchPosition(engine::Transform* transform, const engine::Vector3& punch,
                                                           float duration, int vibrato = 10, float elasticity = 1.0f);
// `punch` in Euler degrees.
std::shared_ptr<ShapeTween<engine::Vector3>> PunchRotation(engine::Transform* transform, const engine::Vector3& punch,
                                                           float duration, int vibrato = 10, float elasticity = 1.0f);
std::shared_ptr<ShapeTween<engine::Vector3>> PunchScale(engine::Transform* transform, const engine::Vector3& punch,
                                                        float duration, int vibrato = 10, float elasticity = 1.0f);

// Shakes of up to `strength` on each axis (`randomness` 0..180 degrees; with `fadeOut` the shake dies down).
std::shared_ptr<ShapeTween<engine::Vector3>> ShakePosition(engine::Transform* transform, float duration,
                                                           const engine::Vector3& strength, int vibrato = 10,
                                                           float randomness = 90.0f, bool fadeOut = true);
// `strength` in Euler degrees: (0, 0, 10) rocks about the screen axis.
std::shared_ptr<ShapeTween<engine::Vector3>> ShakeRotation(engine::Transform* transform, float duration,
                                                           const engine::Vector3& strength, int vibrato = 10,
                                                           float randomness = 90.0f, bool fadeOut = true);
std::shared_ptr<ShapeTween<engine::Vector3>> ShakeScale(engine::Transform* transform, float duration,
                                                        const engine::Vector3& strength, int vibrato = 10,
                                                        float randomness = 90.0f, bool fadeOut = true);

}  // namespace tween
