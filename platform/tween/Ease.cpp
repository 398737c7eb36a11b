/*
 * Turns an ease number and a progress t into eased progress, keeping no state. EaseFromCode
 * range-checks a stored number, and Evaluate finds the curve by arithmetic on it, so the enum
 * order and Evaluate's cases must change together. Apart from elastic, each family from sine to
 * bounce is written once in its "in" form, and Shape derives the out and in-out forms from that.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tween {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kOvershoot = 1.70158f;
// In-out halves the "in" curve, so it needs a larger overshoot to dip as far: 1.70158 dips about
// 0.1 below 0, 2.59491 about 0.2, which is halved to 0.1.
constexpr float kInOutOvershoot = kOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kInOutElasticPeriod = 0.45f;

// Four parabolas of equal steepness, shifted so that neighbours meet at 1: at t = 1/2.75 the first
// gives 1 and the second 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float InElastic(float t, float period) {
    // The formula alone leaves a small non-zero value at 0, so both ends are returned exactly.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = period / 4.0f;
    const float u = t - 1.0f;
    return -std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * kPi) / period);
}

float OutElastic(float t, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period) + 1.0f;
}

// Applies an "in" curve as in, out (mirrored) or in-out (both halves).
template <class In>
float Shape(int form, float t, In in) {
    // For x * x at t = 0.75: in gives 0.5625, out 1 - 0.0625 = 0.9375, in-out 1 - 0.25 / 2 =
    // 0.875.
    switch (form) {
    case 0: return in(t);
    case 1: return 1.0f - in(1.0f - t);
    default: return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
    }
}

float Flash(float t) {
    const float phase = t * static_cast<float>(kFlashCount);
    const float whole = std::floor(phase);
    const float part = phase - whole;
    if (phase >= static_cast<float>(kFlashCount)) return 1.0f;
    // Even passes rise and odd ones fall: t = 0.5 is phase 1.5, halfway through pass 1, so 0.5.
    return static_cast<int>(whole) % 2 == 0 ? part : 1.0f - part;
}

}  // namespace

Ease EaseFromCode(int code) {
    if (code < 0 || code >= kEaseCount) return kDefaultEase;
    return static_cast<Ease>(code);
}

float Evaluate(Ease ease, float t) {
    if (ease == Ease::Unset) ease = kDefaultEase;
    const int code = static_cast<int>(ease);
    if (ease == Ease::Linear) return t;
    if (code >= static_cast<int>(Ease::Flash)) {
        switch (ease) {
        case Ease::InFlash: return Flash(t * t);
        case Ease::OutFlash: return Flash(1.0f - (1.0f - t) * (1.0f - t));
        case Ease::InOutFlash: return Flash(Shape(2, t, [](float x) { return x * x; }));
        default: return Flash(t);
        }
    }
    // Codes 0, 1 and 32 upwards must be dealt with before this. OutQuad is 6: 4 / 3 = 1 is quad, 4
    // % 3 = 1 is out.
    const int family = (code - 2) / 3;  // sine, quad, cubic, quart, quint, expo, circ, elastic, back, bounce
    const int form = (code - 2) % 3;    // in, out, in-out
    switch (family) {
    case 0: return Shape(form, t, [](float x) { return 1.0f - std::cos(x * kPi / 2.0f); });
    case 1: return Shape(form, t, [](float x) { return x * x; });
    case 2: return Shape(form, t, [](float x) { return x * x * x; });
    case 3: return Shape(form, t, [](float x) { return x * x * x * x; });
    case 4: return Shape(form, t, [](float x) { return x * x * x * x * x; });
    case 5: return Shape(form, t, [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (x - 1.0f)); });
    // The max keeps an x just above 1 from giving the root of a negative number, which is NaN.
    case 6: return Shape(form, t, [](float x) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - x * x)); });
    case 7:
        if (form == 0) return InElastic(t, kElasticPeriod);
        if (form == 1) return OutElastic(t, kElasticPeriod);
        return Shape(2, t, [](float x) { return InElastic(x, kInOutElasticPeriod); });
    case 8: {
        const float s = form == 2 ? kInOutOvershoot : kOvershoot;
        return Shape(form, t, [s](float x) { return x * x * ((s + 1.0f) * x - s); });
    }
    default: return Shape(form, t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
    }
}

}  // namespace tween
