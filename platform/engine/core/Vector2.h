/*
 * Plain value arithmetic on two floats; each operator returns a new vector and leaves its operands
 * alone.
 */
#pragma once
// A single-precision 2-D vector value (screen points, sizes, UI positions).

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // No check for zero: dividing by 0 gives infinities or NaN, so the caller rules it out.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Exact comparison of components, without tolerance.
    constexpr bool operator==(const Vector2& o) const = default;
};

}  // namespace engine
