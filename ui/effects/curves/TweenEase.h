#pragma once
// The tween library's ease numbering, as scene objects and callers store it: 0 unset (the library's default,
// linear), 1 linear, 2 to 31 the standard curves in the order sine, quad, cubic, quart, quint, expo, circ, elastic,
// back, bounce, each as in, out and in-out (2 in-sine, 3 out-sine, 18 out-expo, 27 out-back), 32 to 35 the four
// flash curves. The effects' tweens evaluate these through EasingFunction; every curve starts exactly at 0 and ends
// exactly at 1, so a tween lands on its end value.

#include <cstdint>

namespace TweenEase {

inline constexpr std::int32_t kUnset = 0;
inline constexpr std::int32_t kLinear = 1;
inline constexpr std::int32_t kInSine = 2;
inline constexpr std::int32_t kOutSine = 3;
inline constexpr std::int32_t kInOutSine = 4;
inline constexpr std::int32_t kOutQuad = 6;
inline constexpr std::int32_t kOutExpo = 18;
inline constexpr std::int32_t kInBack = 26;
inline constexpr std::int32_t kOutBack = 27;
inline constexpr std::int32_t kInOutBack = 28;

// The eased progress of t (0..1) under the ease kind `code`. A number outside 0..35 is taken as the default.
// The flash curves (32 to 35) blink a value in the library; here they are taken as linear.
float Evaluate(std::int32_t code, float t);

}  // namespace TweenEase
