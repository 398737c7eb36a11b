#pragma once
// Small rules that the counting numbers share.

#include <cstdint>

namespace CountSteps {

// value moved by step toward target, never past it.
inline std::int64_t Toward(std::int64_t value, std::int64_t target, std::int64_t step) {
    if (value < target) return target - value <= step ? target : value + step;
    return value - target <= step ? target : value - step;
}

// |a - b| without overflow for the counts the widgets show (both of one sign, or small).
inline std::int64_t Gap(std::int64_t a, std::int64_t b) { return a > b ? a - b : b - a; }

}  // namespace CountSteps
