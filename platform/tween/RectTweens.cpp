#include "platform/tween/RectTweens.h"

#include "platform/engine/objects/RectTransform.h"
#include "platform/tween/TargetTween.h"

namespace tween {

using engine::RectTransform;
using engine::Vector2;

const void* TargetOf(const RectTransform* rect) { return rect != nullptr ? rect->transform() : nullptr; }

std::shared_ptr<ValueTween<Vector2>> AnchorPosTo(RectTransform* rect, const Vector2& endValue, float duration) {
    return detail::ValueOf(
        rect, TargetOf(rect), [](RectTransform& r) { return r.anchoredPosition; },
        [](RectTransform& r, const Vector2& v) { r.anchoredPosition = v; }, endValue, duration);
}

std::shared_ptr<ValueTween<float>> AnchorPosXTo(RectTransform* rect, float endValue, float duration) {
    return detail::ValueOf(
        rect, TargetOf(rect), [](RectTransform& r) { return r.anchoredPosition.x; },
        [](RectTransform& r, const float& x) { r.anchoredPosition.x = x; }, endValue, duration);
}

std::shared_ptr<ValueTween<float>> AnchorPosYTo(RectTransform* rect, float endValue, float duration) {
    return detail::ValueOf(
        rect, TargetOf(rect), [](RectTransform& r) { return r.anchoredPosition.y; },
        [](RectTransform& r, const float& y) { r.anchoredPosition.y = y; }, endValue, duration);
}

std::shared_ptr<ValueTween<Vector2>> SizeDeltaTo(RectTransform* rect, const Vector2& endValue, float duration) {
    return detail::ValueOf(
        rect, TargetOf(rect), [](RectTransform& r) { return r.sizeDelta; },
        [](RectTransform& r, const Vector2& v) { r.sizeDelta = v; }, endValue, duration);
}

}  // namespace tween
