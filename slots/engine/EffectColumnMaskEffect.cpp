/*
 * Grows a column mask to its end height, either over time or at once. Both ways go through
 * Expanding, so an effect of another type or without a rect does nothing.
 */
#include "slots/engine/EffectColumnMaskEffect.h"

#include <optional>

#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

engine::RectTransform* EffectColumnMaskEffect::Expanding() const {
    if (Type != kHeightExpansion) return nullptr;
    return Rect_Cur.get();
}

void EffectColumnMaskEffect::Effect_HeightExpansion(float EffectTime) {
    engine::RectTransform* rect = Expanding();
    if (rect == nullptr) return;
    // A positive EffectTimeSet overrides the caller's time: 0 with an EffectTime of 0.5 runs 0.5
    // seconds.
    const float seconds = EffectTimeSet > 0.0f ? EffectTimeSet : EffectTime;
    const engine::Ref<engine::RectTransform> target = rect;
    auto tween = tween::TweenManager::Create<tween::ValueTween<engine::Vector2>>(
        [target]() -> std::optional<engine::Vector2> {
            // The tween can outlive the rect, so both callbacks test the reference before touching
            // it.
            if (target == nullptr) return std::nullopt;
            return target->sizeDelta;
        },
        [target](const engine::Vector2& size) {
            if (target == nullptr) return false;
            target->sizeDelta = size;
            // The end value keeps the present width, so only the height moves.
            return true;
        },
        engine::Vector2{rect->sizeDelta.x, Height_End}, seconds);
    tween->SetEase(EaseList.empty() ? tween::Ease::Linear : EaseList.front()).SetUpdate(true).SetTarget(rect);
}

void EffectColumnMaskEffect::Effect_HeightExpansion_ToTar() {
    if (engine::RectTransform* rect = Expanding()) rect->sizeDelta.y = Height_End;
}
