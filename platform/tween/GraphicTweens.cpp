/*
 * Builds tweens of images, texts and canvas groups by handing a getter and a setter to the shared
 * builders. Values held in a public `color` go through the header's templates, while group alpha
 * and fill amount sit behind accessors and get their own pairs here. The lambdas and templates
 * need the complete engine types, hence the includes.
 */
#include "platform/tween/GraphicTweens.h"

#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace tween {

std::shared_ptr<ValueTween<float>> FadeTo(engine::Image* image, float endAlpha, float duration) {
    return FadeColorAlpha(image, endAlpha, duration);
}

std::shared_ptr<ValueTween<float>> FadeTo(engine::Text* text, float endAlpha, float duration) {
    return FadeColorAlpha(text, endAlpha, duration);
}

std::shared_ptr<ValueTween<float>> FadeTo(engine::CanvasGroup* group, float endAlpha, float duration) {
    return detail::ValueOf(
        group, group, [](engine::CanvasGroup& g) { return g.alpha(); },
        [](engine::CanvasGroup& g, const float& a) { g.SetAlpha(a); }, endAlpha, duration);
}

// endValue is passed on as given, with no clamp to 0..1 here.
std::shared_ptr<ValueTween<float>> FillAmountTo(engine::Image* image, float endValue, float duration) {
    return detail::ValueOf(
        image, image, [](engine::Image& i) { return i.fillAmount(); },
        [](engine::Image& i, const float& amount) { i.SetFillAmount(amount); }, endValue, duration);
}

// Alpha is part of the colour, so a ColorTo and a FadeTo running on one image both write it, and
// the one stepped later wins.
std::shared_ptr<ShapeTween<engine::Color>> ColorTo(engine::Image* image, const engine::Color& endValue,
                                                   float duration) {
    return TintColor(image, endValue, duration);
}

std::shared_ptr<ShapeTween<engine::Color>> ColorTo(engine::Text* text, const engine::Color& endValue, float duration) {
    return TintColor(text, endValue, duration);
}

}  // namespace tween
