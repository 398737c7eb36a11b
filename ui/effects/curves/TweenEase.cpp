#include "ui/effects/curves/TweenEase.h"

#include <array>

#include "ui/effects/curves/EasingFunction.h"

namespace TweenEase {

float Evaluate(std::int32_t code, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    using EasingFunction::Ease;
    // The first curve (in) of each family of the library's order; out and in-out follow it in both numberings.
    static constexpr std::array<Ease, 10> kFamilies{
        Ease::EaseInSine, Ease::EaseInQuad, Ease::EaseInCubic,   Ease::EaseInQuart, Ease::EaseInQuint,
        Ease::EaseInExpo, Ease::EaseInCirc, Ease::EaseInElastic, Ease::EaseInBack,  Ease::EaseInBounce};
    if (code < 2 || code > 31) return t;
    const std::int32_t family = (code - 2) / 3;
    const std::int32_t variant = (code - 2) % 3;
    const auto kind =
        static_cast<Ease>(static_cast<std::int32_t>(kFamilies[static_cast<std::size_t>(family)]) + variant);
    return EasingFunction::GetEasingFunction(kind)(0.0f, 1.0f, t);
}

}  // namespace TweenEase
