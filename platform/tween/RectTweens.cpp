/*
 * Builds tweens that read and write a rectangle's anchoredPosition and sizeDelta fields directly.
 * The value is reached through the RectTransform, but the tween is filed under the object's
 * Transform, so the component and the target passed to ValueOf differ.
 */
#include "platform/tween/RectTweens.h"

#include "platform/engine/objects/RectTransform.h"
#include "platform/tween/TargetTween.h"

namespace tween {

using engine::RectTransform;
using engine::Vector2;

// The null check is needed because transform() is called on the pointer; the builders call this
// before any tween exists to handle a null rectangle.
const void* TargetOf(const RectTransform* rect) { return rect != nullptr ? rect->transform() : nullptr; }

namespace {

// The member pointer selects x or y, and both lambdas copy it. Only that component is written, so
// an x and a y tween can run side by side with their own eases and durations.
std::shared_ptr<ValueTween<float>> AnchorPosAxis(RectTransform* rect, float Vector2::*axis, float endValue,
                                                 float duration) {
    return detail::ValueOf(
        rect, TargetOf(rect), [axis](RectTransform& r) { return r.anchoredPosition.*axis; },
        [axis](RectTransform& r, const float& value) { r.anchoredPosition.*axis = value; }, endValue, duration);
}

}  // namespace

// Writes both axes at each step, so it competes with an AnchorPosXTo or AnchorPosYTo on the same
// rectangle.
std::shared_ptr<ValueTween<Vector2>> AnchorPosTo(RectTransform* rect, const Vector2& endValue, float duration) {
    return detail::ValueOf(
        rect, TargetOf(rect), [](RectTransform& r) { return r.anchoredPosition; },
        [](RectTransform& r, const Vector2& v) { r.anchoredPosition = v; }, endValue, duration);
}

std::shared_ptr<ValueTween<float>> AnchorPosXTo(RectTransform* rect, float endValue, float duration) {
    return AnchorPosAxis(rect, &Vector2::x, endValue, duration);
}

std::shared_ptr<ValueTween<float>> AnchorPosYTo(RectTransform* rect, float endValue, float duration) {
    return AnchorPosAxis(rect, &Vector2::y, endValue, duration);
}

std::shared_ptr<ValueTween<Vector2>> SizeDeltaTo(RectTransform* rect, const Vector2& endValue, float duration) {
    return detail::ValueOf(
        rect, TargetOf(rect), [](RectTransform& r) { return r.sizeDelta; },
        [](RectTransform& r, const Vector2& v) { r.sizeDelta = v; }, endValue, duration);
}

}  // namespace tween
