/*
 * Builds the scale, move, rotate, jump, punch and shake tweens of a Transform. Each public
 * function picks a getter and setter pair and passes it to ValueOf for a plain start-to-end tween,
 * or to ShapeOf with a function of start value and eased progress. Punch, Shake and Axis hold the
 * logic shared by several properties. The Transform is both the animated component and the target,
 * so one Kill on it covers them all.
 */
#include "platform/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/objects/GameObject.h"
#include "platform/tween/Oscillation.h"
#include "platform/tween/TargetTween.h"

namespace tween {
namespace {

using engine::Transform;
using engine::Vector3;

// These wrap the accessors as plain functions, so Punch, Shake and Axis can take a property as a
// pair of function pointers.
Vector3 LocalPosition(Transform& t) { return t.localPosition(); }
void SetLocalPosition(Transform& t, const Vector3& v) { t.SetLocalPosition(v); }
Vector3 LocalScale(Transform& t) { return t.localScale(); }
void SetLocalScale(Transform& t, const Vector3& v) { t.SetLocalScale(v); }
Vector3 LocalEuler(Transform& t) { return t.localEulerAngles(); }
void SetLocalEuler(Transform& t, const Vector3& v) { t.SetLocalEulerAngles(v); }

// The turn from `from` to `to` the shorter way, in (-180, 180].
float ShortTurn(float from, float to) {
    // fmod keeps the sign of the difference and leaves it within one turn; the two corrections
    // then pick the shorter way. From 350 to 10 is -340, which becomes 20. Exactly half a turn
    // comes out as +180 in either direction.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn <= -180.0f) turn += 360.0f;
    return turn;
}

using Get = Vector3 (*)(Transform&);
using Set = void (*)(Transform&, const Vector3&);

// The offset is added to the start value read when the tween begins, and it is 0 at both ends, so
// the value returns to that start. A punch that begins while another is moving the same property
// takes the displaced value as its start and returns there.
std::shared_ptr<ShapeTween<Vector3>> Punch(Transform* transform, Get get, Set set, const Vector3& punch, float duration,
                                           int vibrato, float elasticity) {
    // The swing count is fixed here from the duration given: 10 a second over 0.5 s makes 5 half
    // swings.
    const int swings = SwingCount(vibrato, duration);
    return detail::ShapeOf(
        transform, transform, get, set,
        [punch, swings, elasticity](const Vector3& start, float t) {
            return start + punch * PunchWave(t, swings, elasticity);
        },
        duration);
}

std::shared_ptr<ShapeTween<Vector3>> Shake(Transform* transform, Get get, Set set, float duration,
                                           const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
    // One more than the swing count, because ShakePath draws one turning point fewer than it is
    // asked for: 5 swings pass 6 and get 5 points between the zero ends. The path is drawn now and
    // held by shared pointer, so copies of the lambda share it and a looping shake repeats it.
    auto path = std::make_shared<ShakePath>(SwingCount(vibrato, duration) + 1, randomness, fadeOut);
    return detail::ShapeOf(
        transform, transform, get, set,
        [path, strength](const Vector3& start, float t) { return start + path->At(t, strength); }, duration);
}

// One axis of a vector value; the other axes stay as they are at each step.
std::shared_ptr<ValueTween<float>> Axis(Transform* transform, Get get, Set set, float Vector3::*axis, float endValue,
                                        float duration) {
    return detail::ValueOf(
        transform, transform, [get, axis](Transform& t) { return get(t).*axis; },
        [get, set, axis](Transform& t, const float& value) {
            // The vector is read afresh at each step, so another tween can move the other axes
            // meanwhile. Keeping the vector from the start would undo its work.
            Vector3 v = get(t);
            v.*axis = value;
            set(t, v);
        },
        endValue, duration);
}

}  // namespace

// Uniform scale: the number is used for all three axes, and a transform scaled unevenly at the
// start becomes even at the end.
std::shared_ptr<ValueTween<Vector3>> ScaleTo(Transform* transform, float endValue, float duration) {
    return ScaleTo(transform, Vector3(endValue, endValue, endValue), duration);
}

std::shared_ptr<ValueTween<Vector3>> ScaleTo(Transform* transform, const Vector3& endValue, float duration) {
    return detail::ValueOf(transform, transform, LocalScale, SetLocalScale, endValue, duration);
}

std::shared_ptr<ValueTween<float>> ScaleXTo(Transform* transform, float endValue, float duration) {
    return Axis(transform, LocalScale, SetLocalScale, &Vector3::x, endValue, duration);
}

std::shared_ptr<ValueTween<float>> ScaleYTo(Transform* transform, float endValue, float duration) {
    return Axis(transform, LocalScale, SetLocalScale, &Vector3::y, endValue, duration);
}

// endValue is in the space of localPosition(); MoveTo takes one in the space of position().
std::shared_ptr<ValueTween<Vector3>> LocalMoveTo(Transform* transform, const Vector3& endValue, float duration) {
    return detail::ValueOf(transform, transform, LocalPosition, SetLocalPosition, endValue, duration);
}

std::shared_ptr<ValueTween<float>> LocalMoveXTo(Transform* transform, float endValue, float duration) {
    return Axis(transform, LocalPosition, SetLocalPosition, &Vector3::x, endValue, duration);
}

std::shared_ptr<ValueTween<float>> LocalMoveYTo(Transform* transform, float endValue, float duration) {
    return Axis(transform, LocalPosition, SetLocalPosition, &Vector3::y, endValue, duration);
}

// Writes the same transform as LocalMoveTo through another accessor, so the two compete if they
// run together.
std::shared_ptr<ValueTween<Vector3>> MoveTo(Transform* transform, const Vector3& endValue, float duration) {
    return detail::ValueOf(
        transform, transform, [](Transform& t) { return t.position(); },
        [](Transform& t, const Vector3& v) { t.SetPosition(v); }, endValue, duration);
}

// A cubic Bezier curve from the position at the start to endValue. `first` and `second` are
// control points that pull the curve towards them; it does not pass through them in general.
std::shared_ptr<ShapeTween<Vector3>> CubicPathTo(Transform* transform, const Vector3& first, const Vector3& second,
                                                 const Vector3& endValue, float duration) {
    return detail::ShapeOf(
        transform, transform, [](Transform& t) { return t.position(); },
        [](Transform& t, const Vector3& v) { t.SetPosition(v); },
        [first, second, endValue](const Vector3& start, float t) {
            const float u = 1.0f - t;
            // The weights add up to 1 at any t: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
            // Progress is the curve parameter and not the distance, so speed can vary along the
            // path even with a linear ease.
            return start * (u * u * u) + first * (3.0f * u * u * t) + second * (3.0f * u * t * t) +
                   endValue * (t * t * t);
        },
        duration);
}

std::shared_ptr<ShapeTween<Vector3>> LocalRotateTo(Transform* transform, const Vector3& endValue, float duration,
                                                   RotateMode mode) {
    return detail::ShapeOf(
        transform, transform, LocalEuler, SetLocalEuler,
        [endValue, mode](const Vector3& start, float t) {
            // Plain interpolation keeps whole turns: from 0 to 720 spins twice, while the shorter
            // way below would not move at all.
            if (mode == RotateMode::FastBeyond360) return start + (endValue - start) * t;
            // Each axis takes its own shorter way. From 350 to 10 the angle runs up to 370, the
            // same direction as 10, so the value written can lie outside 0..360.
            const Vector3 turn(ShortTurn(start.x, endValue.x), ShortTurn(start.y, endValue.y),
                               ShortTurn(start.z, endValue.z));
            return start + turn * t;
        },
        duration);
}

std::shared_ptr<ShapeTween<Vector3>> LocalJumpTo(Transform* transform, const Vector3& endValue, float jumpPower,
                                                 int numJumps, float duration) {
    // Zero or negative counts still give one hop.
    const int hops = std::max(1, numJumps);
    return detail::ShapeOf(
        transform, transform, LocalPosition, SetLocalPosition,
        [endValue, jumpPower, hops](const Vector3& start, float t) {
            Vector3 at = start + (endValue - start) * t;
            // The hop is added to the straight line, so its height is measured from that line and
            // not from the ground. With 2 hops and jumpPower 3, t = 0.25 is a peak of +3 and t =
            // 0.5 touches the line again.
            at.y += jumpPower * std::fabs(std::sin(std::numbers::pi_v<float> * static_cast<float>(hops) * t));
            return at;
        },
        duration);
}

std::shared_ptr<ShapeTween<Vector3>> PunchPosition(Transform* transform, const Vector3& punch, float duration,
                                                   int vibrato, float elasticity) {
    return Punch(transform, LocalPosition, SetLocalPosition, punch, duration, vibrato, elasticity);
}

// The punch is in degrees per Euler angle and is added without wrapping.
std::shared_ptr<ShapeTween<Vector3>> PunchRotation(Transform* transform, const Vector3& punch, float duration,
                                                   int vibrato, float elasticity) {
    return Punch(transform, LocalEuler, SetLocalEuler, punch, duration, vibrato, elasticity);
}

// The punch is added to the scale, not multiplied. The fade keeps peaks below the full amount:
// scale 1 with punch 0.2 and one swing reaches 1 + 0.2 * 0.5 = 1.1 at half progress.
std::shared_ptr<ShapeTween<Vector3>> PunchScale(Transform* transform, const Vector3& punch, float duration, int vibrato,
                                                float elasticity) {
    return Punch(transform, LocalScale, SetLocalScale, punch, duration, vibrato, elasticity);
}

// Strength is per axis, so a zero component keeps that axis at its start value: (10, 0, 0) shakes
// along x alone.
std::shared_ptr<ShapeTween<Vector3>> ShakePosition(Transform* transform, float duration, const Vector3& strength,
                                                   int vibrato, float randomness, bool fadeOut) {
    return Shake(transform, LocalPosition, SetLocalPosition, duration, strength, vibrato, randomness, fadeOut);
}

std::shared_ptr<ShapeTween<Vector3>> ShakeRotation(Transform* transform, float duration, const Vector3& strength,
                                                   int vibrato, float randomness, bool fadeOut) {
    return Shake(transform, LocalEuler, SetLocalEuler, duration, strength, vibrato, randomness, fadeOut);
}

// Path factors stay within -1 and 1, so strength 0.3 on a scale of 1 keeps it between 0.7 and 1.3.
// A strength above the start scale can turn it negative.
std::shared_ptr<ShapeTween<Vector3>> ShakeScale(Transform* transform, float duration, const Vector3& strength,
                                                int vibrato, float randomness, bool fadeOut) {
    return Shake(transform, LocalScale, SetLocalScale, duration, strength, vibrato, randomness, fadeOut);
}

}  // namespace tween
