#pragma once
// The effects' own easing curves: Penner's equations for a duration of 1, plus a linear and a spring curve, in
// single precision. Each curve maps (start, end, value) to start + (end - start) * f(value); value is the progress
// from 0 to 1. Only Linear and Spring clamp value to 0..1; the others extrapolate beyond it.
//
// The numbering of Ease is stored on scene objects (the mesh-shape effect keeps one per edge), so it is a data
// format: never reorder it. It is not the tween library's numbering (platform/tween/Ease.h).

#include <cstdint>

namespace EasingFunction {

enum class Ease : std::int32_t {
    EaseInQuad = 0,
    EaseOutQuad = 1,
    EaseInOutQuad = 2,
    EaseInCubic = 3,
    EaseOutCubic = 4,
    EaseInOutCubic = 5,
    EaseInQuart = 6,
    EaseOutQuart = 7,
    EaseInOutQuart = 8,
    EaseInQuint = 9,
    EaseOutQuint = 10,
    EaseInOutQuint = 11,
    EaseInSine = 12,
    EaseOutSine = 13,
    EaseInOutSine = 14,
    EaseInExpo = 15,
    EaseOutExpo = 16,
    EaseInOutExpo = 17,
    EaseInCirc = 18,
    EaseOutCirc = 19,
    EaseInOutCirc = 20,
    Linear = 21,
    Spring = 22,
    EaseInBounce = 23,
    EaseOutBounce = 24,
    EaseInOutBounce = 25,
    EaseInBack = 26,
    EaseOutBack = 27,
    EaseInOutBack = 28,
    EaseInElastic = 29,
    EaseOutElastic = 30,
    EaseInOutElastic = 31,
};

inline constexpr std::int32_t kEaseCount = 32;

using Function = float (*)(float start, float end, float value);

// The curve of that kind; null for a value outside 0..31 (a bad number on a scene object).
Function GetEasingFunction(Ease easingFunction);

float EaseInQuad(float start, float end, float value);
float EaseOutQuad(float start, float end, float value);
float EaseInOutQuad(float start, float end, float value);
float EaseInCubic(float start, float end, float value);
float EaseOutCubic(float start, float end, float value);
float EaseInOutCubic(float start, float end, float value);
float EaseInQuart(float start, float end, float value);
float EaseOutQuart(float start, float end, float value);
float EaseInOutQuart(float start, float end, float value);
float EaseInQuint(float start, float end, float value);
float EaseOutQuint(float start, float end, float value);
float EaseInOutQuint(float start, float end, float value);
float EaseInSine(float start, float end, float value);
float EaseOutSine(float start, float end, float value);
float EaseInOutSine(float start, float end, float value);
// No special case at the ends: EaseInExpo(0, 1, 0) is 2^-10 and EaseOutExpo(0, 1, 1) is 1 - 2^-10.
float EaseInExpo(float start, float end, float value);
float EaseOutExpo(float start, float end, float value);
float EaseInOutExpo(float start, float end, float value);
float EaseInCirc(float start, float end, float value);
float EaseOutCirc(float start, float end, float value);
float EaseInOutCirc(float start, float end, float value);
float Linear(float start, float end, float value);
// Overshoots on the way (about 1.051 at 0.5) and lands on end.
float Spring(float start, float end, float value);
float EaseInBounce(float start, float end, float value);
float EaseOutBounce(float start, float end, float value);
float EaseInOutBounce(float start, float end, float value);
float EaseInBack(float start, float end, float value);
float EaseOutBack(float start, float end, float value);
float EaseInOutBack(float start, float end, float value);
// Exactly start at 0 and exactly end at 1; period 0.3, shift 0.075.
float EaseInElastic(float start, float end, float value);
float EaseOutElastic(float start, float end, float value);
float EaseInOutElastic(float start, float end, float value);

}  // namespace EasingFunction
