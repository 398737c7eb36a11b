/*
 * Grows a mask rectangle to its end height, by tween or at once. Both ways go through Expanding,
 * which first points a copied component at its own parts and then yields the rectangle only for
 * the height expansion kind.
 */
#include "slots/engine/symbols/EffectColumnMaskEffect.h"

#include <optional>

#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

// The plain references still name the original's parts after this; the copied ones hold the places
// from which Resolve replaces them.
EffectColumnMaskEffect::EffectColumnMaskEffect(const EffectColumnMaskEffect& other)
    : engine::Component(other),
      Type(other.Type),
      Width_Start(other.Width_Start),
      Width_End(other.Width_End),
      Height_Start(other.Height_Start),
      Height_End(other.Height_End),
      Rect_Cur(other.Rect_Cur),
      Ima_Cur(other.Ima_Cur),
      Mask_Cur(other.Mask_Cur),
      EffectTimeSet(other.EffectTimeSet),
      EaseList(other.EaseList),
      copiedRect_(other.Rect_Cur, other),
      copiedImage_(other.Ima_Cur, other),
      copiedMask_(other.Mask_Cur, other),
      copied_(true) {}

void EffectColumnMaskEffect::Resolve() {
    if (!copied_) return;
    // Dropping the flag makes later calls do nothing, so references assigned after the first run
    // are kept.
    copied_ = false;
    Rect_Cur = copiedRect_.Resolve(*this);
    Ima_Cur = copiedImage_.Resolve(*this);
    Mask_Cur = copiedMask_.Resolve(*this);
}

engine::RectTransform* EffectColumnMaskEffect::Expanding() {
    Resolve();
    if (Type != kHeightExpansion) return nullptr;
    return Rect_Cur.get();
}

void EffectColumnMaskEffect::Effect_HeightExpansion(float EffectTime) {
    engine::RectTransform* rect = Expanding();
    if (rect == nullptr) return;
    const float seconds = EffectTimeSet > 0.0f ? EffectTimeSet : EffectTime;
    // The tween may outlive the rectangle, so its steps hold a Ref and check it before each
    // access.
    const engine::Ref<engine::RectTransform> target = rect;
    auto tween = tween::TweenManager::Create<tween::ValueTween<engine::Vector2>>(
        [target]() -> std::optional<engine::Vector2> {
            if (target == nullptr) return std::nullopt;
            return target->sizeDelta;
        },
        [target](const engine::Vector2& size) {
            if (target == nullptr) return false;
            target->sizeDelta = size;
            return true;
        },
        engine::Vector2{rect->sizeDelta.x, Height_End}, seconds);
    // Having the rectangle as target lets the tween be killed through it.
    tween->SetEase(EaseList.empty() ? tween::Ease::Linear : EaseList.front()).SetUpdate(true).SetTarget(rect);
}

void EffectColumnMaskEffect::Effect_HeightExpansion_ToTar() {
    if (engine::RectTransform* rect = Expanding()) rect->sizeDelta.y = Height_End;
}
