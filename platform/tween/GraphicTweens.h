#pragma once
// Fades, fills and colour tweens of UI graphics (images, texts, and any component with a public `color`, such as a UI
// skeleton) and of canvas groups. Each names the graphic or group itself as its target, so
// TweenManager::Kill(image) stops its colour tweens and leaves the tweens of its transform alone.

#include <memory>

#include "platform/engine/core/Color.h"
#include "platform/tween/ShapeTween.h"
#include "platform/tween/TargetTween.h"
#include "platform/tween/ValueTween.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace tween {

// The alpha of `graphic`'s colour; red, green and blue stay as they are at each step.
template <class G>
std::shared_ptr<ValueTween<float>> FadeColorAlpha(G* graphic, float endAlpha, float duration) {
    return detail::ValueOf(
        graphic, graphic, [](G& g) { return g.color.a; }, [](G& g, const float& a) { g.color.a = a; }, endAlpha,
        duration);
}

// The whole colour of `graphic`, each channel in a straight line.
template <class G>
std::shared_ptr<ShapeTween<engine::Color>> TintColor(G* graphic, const engine::Color& endValue, float duration) {
    return detail::ShapeOf(
        graphic, graphic, [](G& g) { return g.color; }, [](G& g, const engine::Color& c) { g.color = c; },
        [endValue](const engine::Color& s, float t) {
            return engine::Color(s.r + (endValue.r - s.r) * t, s.g + (endValue.g - s.g) * t,
                                 s.b + (endValue.b - s.b) * t, s.a + (endValue.a - s.a) * t);
        },
        duration);
}

std::shared_ptr<ValueTween<float>> FadeTo(engine::Image* image, float endAlpha, float duration);
std::shared_ptr<ValueTween<float>> FadeTo(engine::Text* text, float endAlpha, float duration);
std::shared_ptr<ValueTween<float>> FadeTo(engine::CanvasGroup* group, float endAlpha, float duration);
// The shown part of a filled image (0..1).
std::shared_ptr<ValueTween<float>> FillAmountTo(engine::Image* image, float endValue, float duration);
std::shared_ptr<ShapeTween<engine::Color>> ColorTo(engine::Image* image, const engine::Color& endValue, float duration);
std::shared_ptr<ShapeTween<engine::Color>> ColorTo(engine::Text* text, const engine::Color& endValue, float duration);

}  // namespace tween
