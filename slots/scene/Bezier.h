#pragma once
// Curve points: quadratic and cubic Bezier curves in the plane, and the linear, quadratic and cubic forms in
// space built from straight interpolations. `t` runs from 0 (the first point) to 1 (the last); it is not clamped.

#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"

class Bezier {
public:
    // (1 - t)^2 cp0 + 2t(1 - t) cp1 + t^2 cp2.
    static engine::Vector2 PointOnTriangleBezier(const engine::Vector2& cp0, const engine::Vector2& cp1,
                                                 const engine::Vector2& cp2, float t);
    // a t^3 + b t^2 + c t + cp0, with c = 3(cp1 - cp0), b = 3(cp2 - cp1) - c, a = cp3 - cp0 - c - b.
    static engine::Vector2 PointOnCubicBezier(const engine::Vector2& cp0, const engine::Vector2& cp1,
                                              const engine::Vector2& cp2, const engine::Vector2& cp3, float t);
    static engine::Vector3 Bezier_2(const engine::Vector3& p0, const engine::Vector3& p1, float t);
    static engine::Vector3 Bezier_3(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                    float t);
    static engine::Vector3 Bezier_4(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                    const engine::Vector3& p3, float t);
};
