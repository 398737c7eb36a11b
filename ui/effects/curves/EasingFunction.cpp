/*
 * Computes easing curves as pure functions without shared state. Most curves work out a fraction
 * of the way, often through the private helpers, and hand it to Lerp, which places it between
 * start and end; the elastic ones build the result directly from the distance. GetEasingFunction
 * picks a curve by its stored number through a table.
 */
#include "ui/effects/curves/EasingFunction.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace EasingFunction {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = 2.5949095f;  // kBackOvershoot * 1.525
constexpr float kElasticPeriod = 0.3f;
// The quarter-period shift makes ElasticWave(0) equal -1, which the elastic curves need to meet
// start or end.
constexpr float kElasticShift = 0.075f;  // a quarter of the period
// This is 2.75 squared, so the first arc of BounceOut reaches exactly 1 at t = 1/2.75.
constexpr float kBounceFactor = 7.5625f;

float Pow(float base, int n) {
    float result = 1.0f;
    for (int i = 0; i < n; ++i) result *= base;
    return result;
}

// The power curves, as fractions of the way (f of the header).
float PowerIn(float t, int n) { return Pow(t, n); }
// u runs from -1 to 0. An odd power keeps the minus sign and is added, an even one loses it and is
// subtracted: at t = 0.5, n = 2 gives 1 - 0.25 = 0.75 and n = 3 gives 1 - 0.125 = 0.875.
float PowerOut(float t, int n) {
    const float u = t - 1.0f;
    return n % 2 == 1 ? 1.0f + Pow(u, n) : 1.0f - Pow(u, n);
}
// The first half is the in curve at half height, the second the out curve; both give 0.5 at the
// seam, w = 1. At t = 0.75, n = 2: u = -0.5 and the result is 0.875.
float PowerInOut(float t, int n) {
    const float w = t * 2.0f;
    if (w < 1.0f) return Pow(w, n) / 2.0f;
    const float u = w - 2.0f;
    return n % 2 == 1 ? (Pow(u, n) + 2.0f) / 2.0f : -(Pow(u, n) - 2.0f) / 2.0f;
}

// f is not limited, so a curve that overshoots passes end, and start may be larger than end.
float Lerp(float start, float end, float f) { return start + (end - start) * f; }

// Four parabolas that meet at height 1, each centred on the middle of its stretch. The added
// constants are the low points of the rebounds: 0.75, 0.9375 and 0.984375.
float BounceOut(float t) {
    if (t < 1.0f / 2.75f) return kBounceFactor * t * t;
    if (t < 2.0f / 2.75f) {
        const float u = t - 1.5f / 2.75f;
        return kBounceFactor * u * u + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        const float u = t - 2.25f / 2.75f;
        return kBounceFactor * u * u + 0.9375f;
    }
    const float u = t - 2.625f / 2.75f;
    return kBounceFactor * u * u + 0.984375f;
}
// BounceOut mirrored in both time and height, so the small bounces come first.
float BounceIn(float t) { return 1.0f - BounceOut(1.0f - t); }

float ElasticWave(float u) { return std::sin((u - kElasticShift) * (2.0f * kPi) / kElasticPeriod); }

}  // namespace

// The twelve power curves differ only in helper and exponent. EaseOutCubic(10, 20, 0.5) has the
// fraction 0.875 and returns 18.75.
float EaseInQuad(float start, float end, float value) { return Lerp(start, end, PowerIn(value, 2)); }
float EaseOutQuad(float start, float end, float value) { return Lerp(start, end, PowerOut(value, 2)); }
float EaseInOutQuad(float start, float end, float value) { return Lerp(start, end, PowerInOut(value, 2)); }
float EaseInCubic(float start, float end, float value) { return Lerp(start, end, PowerIn(value, 3)); }
float EaseOutCubic(float start, float end, float value) { return Lerp(start, end, PowerOut(value, 3)); }
float EaseInOutCubic(float start, float end, float value) { return Lerp(start, end, PowerInOut(value, 3)); }
float EaseInQuart(float start, float end, float value) { return Lerp(start, end, PowerIn(value, 4)); }
float EaseOutQuart(float start, float end, float value) { return Lerp(start, end, PowerOut(value, 4)); }
float EaseInOutQuart(float start, float end, float value) { return Lerp(start, end, PowerInOut(value, 4)); }
float EaseInQuint(float start, float end, float value) { return Lerp(start, end, PowerIn(value, 5)); }
float EaseOutQuint(float start, float end, float value) { return Lerp(start, end, PowerOut(value, 5)); }
float EaseInOutQuint(float start, float end, float value) { return Lerp(start, end, PowerInOut(value, 5)); }

float EaseInSine(float start, float end, float value) {
    return Lerp(start, end, 1.0f - std::cos(value * (kPi / 2.0f)));
}
float EaseOutSine(float start, float end, float value) { return Lerp(start, end, std::sin(value * (kPi / 2.0f))); }
float EaseInOutSine(float start, float end, float value) {
    return Lerp(start, end, -(std::cos(kPi * value) - 1.0f) / 2.0f);
}

float EaseInExpo(float start, float end, float value) {
    return Lerp(start, end, std::pow(2.0f, 10.0f * (value - 1.0f)));
}
float EaseOutExpo(float start, float end, float value) {
    return Lerp(start, end, 1.0f - std::pow(2.0f, -10.0f * value));
}
// The halves meet at 0.5, but the ends are not exact: the fraction is 2^-11 at value 0 and 1 -
// 2^-11 at value 1.
float EaseInOutExpo(float start, float end, float value) {
    const float w = value * 2.0f;
    if (w < 1.0f) return Lerp(start, end, std::pow(2.0f, 10.0f * (w - 1.0f)) / 2.0f);
    return Lerp(start, end, (2.0f - std::pow(2.0f, -10.0f * (w - 1.0f))) / 2.0f);
}

// Needs value within -1..1; beyond that the square root's argument is negative and the result is
// NaN. EaseOutCirc needs 0..2 and EaseInOutCirc -0.5..1.5.
float EaseInCirc(float start, float end, float value) {
    return Lerp(start, end, -(std::sqrt(1.0f - value * value) - 1.0f));
}
float EaseOutCirc(float start, float end, float value) {
    const float u = value - 1.0f;
    return Lerp(start, end, std::sqrt(1.0f - u * u));
}
float EaseInOutCirc(float start, float end, float value) {
    const float w = value * 2.0f;
    if (w < 1.0f) return Lerp(start, end, -(std::sqrt(1.0f - w * w) - 1.0f) / 2.0f);
    const float u = w - 2.0f;
    return Lerp(start, end, (std::sqrt(1.0f - u * u) + 1.0f) / 2.0f);
}

float Linear(float start, float end, float value) { return Lerp(start, end, std::clamp(value, 0.0f, 1.0f)); }

float Spring(float start, float end, float value) {
    // The clamp also protects the power below: 1 - t would be negative past 1, and a fractional
    // exponent would then give NaN.
    const float t = std::clamp(value, 0.0f, 1.0f);
    const float f =
        (std::sin(kPi * t * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) * (1.0f + 1.2f * (1.0f - t));
    return Lerp(start, end, f);
}

float EaseInBounce(float start, float end, float value) { return Lerp(start, end, BounceIn(value)); }
float EaseOutBounce(float start, float end, float value) { return Lerp(start, end, BounceOut(value)); }
// Each half squeezes a whole bounce curve into half the time and height: at 0.25, BounceIn(0.5) =
// 0.234 becomes 0.117.
float EaseInOutBounce(float start, float end, float value) {
    if (value < 0.5f) return Lerp(start, end, BounceIn(value * 2.0f) / 2.0f);
    return Lerp(start, end, BounceOut(value * 2.0f - 1.0f) / 2.0f + 0.5f);
}

// Backs away before moving on: the fraction falls to about -0.1 near value 0.42. EaseOutBack
// mirrors this, peaking at about 1.1 near 0.58.
float EaseInBack(float start, float end, float value) {
    const float s = kBackOvershoot;
    return Lerp(start, end, value * value * ((s + 1.0f) * value - s));
}
float EaseOutBack(float start, float end, float value) {
    const float s = kBackOvershoot;
    const float u = value - 1.0f;
    return Lerp(start, end, u * u * ((s + 1.0f) * u + s) + 1.0f);
}
float EaseInOutBack(float start, float end, float value) {
    // The larger constant makes up for halving the height, so the overshoot stays at about 0.1 on
    // each side.
    const float s = kBackInOutOvershoot;
    const float w = value * 2.0f;
    if (w < 1.0f) return Lerp(start, end, w * w * ((s + 1.0f) * w - s) / 2.0f);
    const float u = w - 2.0f;
    return Lerp(start, end, (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f);
}

float EaseInElastic(float start, float end, float value) {
    // Without this test the formula gives start - c * 2^-11 instead of start. EaseOutElastic has
    // the matching gap at value 1.
    if (value == 0.0f) return start;
    if (value == 1.0f) return end;
    const float c = end - start;
    const float u = value - 1.0f;
    return start - c * std::pow(2.0f, 10.0f * u) * ElasticWave(u);
}
float EaseOutElastic(float start, float end, float value) {
    if (value == 0.0f) return start;
    if (value == 1.0f) return end;
    const float c = end - start;
    return start + c + c * std::pow(2.0f, -10.0f * value) * ElasticWave(value);
}
float EaseInOutElastic(float start, float end, float value) {
    if (value == 0.0f) return start;
    const float w = value * 2.0f;
    if (w == 2.0f) return end;
    const float c = end - start;
    const float u = w - 1.0f;
    // Both branches give the midpoint at w = 1, where ElasticWave is -1, so the curve has no jump
    // there.
    if (w < 1.0f) return start - c * std::pow(2.0f, 10.0f * u) * ElasticWave(u) / 2.0f;
    return start + c + c * std::pow(2.0f, -10.0f * u) * ElasticWave(u) / 2.0f;
}

// A curve's position in the table is its stored number, so a new kind goes at the end of both the
// enumeration and the table, with kEaseCount raised to match.
Function GetEasingFunction(Ease easingFunction) {
    // In the order of the enumeration.
    static constexpr std::array<Function, kEaseCount> kCurves{
        EaseInQuad,    EaseOutQuad,    EaseInOutQuad,  EaseInCubic,     EaseOutCubic,    EaseInOutCubic, EaseInQuart,
        EaseOutQuart,  EaseInOutQuart, EaseInQuint,    EaseOutQuint,    EaseInOutQuint,  EaseInSine,     EaseOutSine,
        EaseInOutSine, EaseInExpo,     EaseOutExpo,    EaseInOutExpo,   EaseInCirc,      EaseOutCirc,    EaseInOutCirc,
        Linear,        Spring,         EaseInBounce,   EaseOutBounce,   EaseInOutBounce, EaseInBack,     EaseOutBack,
        EaseInOutBack, EaseInElastic,  EaseOutElastic, EaseInOutElastic};
    const auto index = static_cast<std::int32_t>(easingFunction);
    // Tested while still signed, since a negative number converted to size_t would become a huge
    // index. Callers must check for null before calling the result.
    if (index < 0 || index >= kEaseCount) return nullptr;
    return kCurves[static_cast<std::size_t>(index)];
}

}  // namespace EasingFunction
