/*
 * Computes the offsets of punches and shakes. A punch is a pure function of progress, while a
 * shake draws its turning points once in the constructor and At only interpolates between them, so
 * replaying a path gives the same motion.
 */
#include "platform/tween/Oscillation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/core/Random.h"

namespace tween {

float PunchWave(float t, int swings, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    const int n = std::max(1, swings);
    // With 4 swings, elasticity 0.5 and t = 0.375 the sine is -1, halved to -0.5, then faded by
    // 0.625 to -0.3125.
    float wave = std::sin(std::numbers::pi_v<float> * static_cast<float>(n) * t);
    if (wave < 0.0f) wave *= std::clamp(elasticity, 0.0f, 1.0f);
    return wave * (1.0f - t);
}

namespace {

// A shake's path is a decoration: its own draws.
engine::RandomSource& ShakeSource() {
    static engine::RandomSource source("shake path");
    return source;
}

}  // namespace

ShakePath::ShakePath(int points, float randomness, bool fadeOut) {
    // n segments need n + 1 points: zero at both ends and n - 1 drawn ones between.
    const int n = std::max(2, points);
    const float spread = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
    points_.reserve(static_cast<std::size_t>(n) + 1);
    points_.push_back(engine::Vector3::zero());
    float sign = 1.0f;
    for (int i = 1; i < n; ++i) {
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
        auto size = [&] { return sign * fade * ShakeSource().Range(1.0f - spread, 1.0f); };
        // Separate statements fix the order of the draws; as constructor arguments their order
        // would be unspecified. y swings against x and z.
        const float x = size();
        const float y = -size();
        const float z = size();
        points_.push_back(engine::Vector3(x, y, z));
        sign = -sign;
    }
    points_.push_back(engine::Vector3::zero());
}

engine::Vector3 ShakePath::At(float t, const engine::Vector3& strength) const {
    if (t <= 0.0f || t >= 1.0f) return engine::Vector3::zero();
    const float segments = static_cast<float>(points_.size() - 1);
    const float at = t * segments;
    // Just below t = 1 the product can round up to the segment count; the min keeps index + 1
    // inside the vector.
    const auto index = std::min(static_cast<std::size_t>(at), points_.size() - 2);
    const float part = at - static_cast<float>(index);
    const engine::Vector3 f = points_[index] + (points_[index + 1] - points_[index]) * part;
    return engine::Vector3(f.x * strength.x, f.y * strength.y, f.z * strength.z);
}

int SwingCount(int vibrato, float duration) {
    // Rounded to the nearest whole swing: 10 a second over 0.25 s is 2.5, so 3.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * std::max(0.0f, duration))));
}

}  // namespace tween
