/*
 * Computes curve points without any state, either from polynomial formulas in the plane or from
 * nested straight blends in space.
 */
#include "slots/scene/Bezier.h"

// At t = 0.5 the three points weigh 0.25, 0.5 and 0.25.
engine::Vector2 Bezier::PointOnTriangleBezier(const engine::Vector2& cp0, const engine::Vector2& cp1,
                                              const engine::Vector2& cp2, float t) {
    const float u = 1.0f - t;
    return {u * u * cp0.x + 2.0f * t * u * cp1.x + t * t * cp2.x, u * u * cp0.y + 2.0f * t * u * cp1.y + t * t * cp2.y};
}

engine::Vector2 Bezier::PointOnCubicBezier(const engine::Vector2& cp0, const engine::Vector2& cp1,
                                           const engine::Vector2& cp2, const engine::Vector2& cp3, float t) {
    // Handles one coordinate at a time. For values 0, 0, 1, 1 and t = 0.5: c = 0, b = 3, a = -2,
    // giving -0.25 + 0.75 = 0.5.
    const auto axis = [t](float p0, float p1, float p2, float p3) {
        const float c = 3.0f * (p1 - p0);
        const float b = 3.0f * (p2 - p1) - c;
        const float a = p3 - p0 - c - b;
        return a * t * t * t + b * t * t + c * t + p0;
    };
    return {axis(cp0.x, cp1.x, cp2.x, cp3.x), axis(cp0.y, cp1.y, cp2.y, cp3.y)};
}

engine::Vector3 Bezier::Bezier_2(const engine::Vector3& p0, const engine::Vector3& p1, float t) {
    return p0 * (1.0f - t) + p1 * t;
}

// Blends the points reached on both legs by the same t, which yields the quadratic curve.
engine::Vector3 Bezier::Bezier_3(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                 float t) {
    return Bezier_2(p0, p1, t) * (1.0f - t) + Bezier_2(p1, p2, t) * t;
}

// Repeats that step on two overlapping quadratics, giving the cubic.
engine::Vector3 Bezier::Bezier_4(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                 const engine::Vector3& p3, float t) {
    return Bezier_3(p0, p1, p2, t) * (1.0f - t) + Bezier_3(p1, p2, p3, t) * t;
}
