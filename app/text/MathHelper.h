#pragma once
// Small geometry formulas in single precision. The main use bends the flight of a coin, chip or effect:
// FourVector3(start, end, mul) gives control points for a curved path (a cubic Bezier segment from start to end
// with the first two points as its controls bows to the +y side). The projectile formulas work in the vertical
// plane of a throw: a 2-component vector is (horizontal distance, height) or (horizontal speed, vertical speed);
// a 3-component displacement is reduced to that plane (sqrt(x^2 + z^2), y). Gravity is signed (negative pulls
// down); angles are radians from the horizontal. Degenerate input follows IEEE arithmetic (NaN, infinities).

#include <array>
#include <span>

#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"

class MathHelper {
public:
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;

    // The mark of "no speed found": the largest finite single.
    static constexpr float NoSpeed = 3.4028235e38f;

    // ---- screen plane
    static Vector3 MidVector3(const Vector3& start, const Vector3& end);
    static float DistanceVector3(const Vector3& start, const Vector3& end);
    static float DistanceProjectionX(const Vector3& start, const Vector3& end);
    // acos(projectionDistance / distance), negated when the segment falls to the right or rises to the left.
    static float RadianProjdistanceXToDistance(const Vector3& start, const Vector3& end, float projectionDistance,
                                               float distance);
    // Two points distance * mul from the midpoint, on either side along (-sin, cos) of `radian`.
    static std::array<Vector3, 2> BothVector3(const Vector3& midVector, float radian, float distance, float mul);
    // Midpoints in x and y of (start, vertors[0]), (end, vertors[0]), (start, vertors[1]), (end, vertors[1]),
    // each with the side point's z. `vertors` needs at least two points.
    static std::array<Vector3, 4> FourVector3(std::span<const Vector3> vertors, const Vector3& start,
                                              const Vector3& end);
    // The curve's control points; the first two bow to the +y side of the segment.
    static std::array<Vector3, 4> FourVector3(const Vector3& start, const Vector3& end, float mul);
    static std::array<Vector3, 2> GetMid2Vector(const Vector3& start, const Vector3& end, float mul);

    // ---- projectiles
    static Vector2 Get2DVec(const Vector3& vector);
    static Vector3 Get3DVec(const Vector2& vector, const Vector3& targetDisplacement);
    static Vector2 GetLaunchVelocity(float speed, float angleRadians);
    static Vector3 GetLaunchVelocity(const Vector3& targetDisplacement, float angleRadians, float speed);
    static void BreakLaunchVectorToAngleAndSpeed(const Vector2& launchVelocity, float& elevationRadians,
                                                 float& speedSq);
    static void BreakLaunchVectorToAngleAndSpeed(const Vector3& launchVelocity, float& elevationRadians,
                                                 float& speedSq);
    static Vector2 GetDisplacementAtTime(const Vector2& launchVelocity, float gravity, float time);
    static Vector3 GetDisplacementAtTime(const Vector3& launchVelocity, float gravity, float time);
    static float GetPeakTime(float launchVelocityVertical, float gravity);
    static float GetTimeToHorizontal(float launchSpeedHorizontal, float distanceHorizontal);
    // The squared launch speed reaching the displacement at this elevation; false (speedSq 0) when none does.
    static bool ComputeProjectileSpeedSq(const Vector2& displacement, float elevationRadians, float gravity,
                                         float& speedSq);
    static bool ComputeProjectileSpeedSq(const Vector3& displacement, float elevationRadians, float gravity,
                                         float& speedSq);
    // Searches elevations one step apart above max(atan2(dy, dx), minElevationRads), below
    // min(maxElevationRads, pi/2), for the smallest launch speed; false when none reaches the target.
    static bool ComputeProjectileMinEffort(const Vector2& displacement, float minElevationRads, float maxElevationRads,
                                           float searchStep, float gravity, float& outRadians, float& speedSq);
    static bool ComputeProjectileMinEffort(const Vector3& displacement, float minElevationRads, float maxElevationRads,
                                           float searchStep, float gravity, float& outRadians, float& speedSq);
    // The throw that peaks at peakHeight; needs gravity < 0 and a peak above start and target (else NaN values).
    static bool ComputeProjectileWithPeakHeight(const Vector2& displacement, float peakHeight, float gravity,
                                                Vector2& launchVelocity, float& peakTime, float& targetTime);
    static bool ComputeProjectileWithFixedHorizonalSpeed(const Vector2& displacement, float horizontalSpeed,
                                                         float gravity, Vector2& launchVelocity);
    static bool ComputeProjectileWithFixedHorizonalSpeed(const Vector3& displacement, float horizontalSpeed,
                                                         float gravity, Vector2& launchVelocity);
    static bool ComputeProjectileWithFixedLinearSpeed(const Vector2& displacement, float linearSpeed, float gravity,
                                                      Vector2& launchVelocity);
    static bool ComputeProjectileWithFixedLinearSpeed(const Vector3& displacement, float linearSpeed, float gravity,
                                                      Vector2& launchVelocity);
    // True when the target lies below the flight curve at its horizontal distance.
    static bool IsUnderParabola(const Vector2& targetDisplacement, const Vector2& launchVelocity, float gravity);
    static bool IsUnderParabola(const Vector3& targetDisplacement, const Vector2& launchVelocity, float gravity);
};
