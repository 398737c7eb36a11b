/*
 * Computes control points for curved paths and solves for throws under constant gravity. For a
 * path, FourVector3 measures the segment, takes its slope angle, places a point on either side of
 * the midpoint, and averages those with the two ends. The throw solvers work on two components;
 * most three-component overloads first flatten their input with Get2DVec and pass it on. Get3DVec
 * turns a flat result back towards a target. Nothing is stored between calls, so results depend on
 * the arguments alone.
 */
#include "app/text/MathHelper.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;

// The horizontal direction of a displacement, (0, 0) when it has none.
Vector2 HorizontalDirection(const Vector3& displacement) {
    const float length = std::sqrt(displacement.x * displacement.x + displacement.z * displacement.z);
    // The result's y component carries the world z. Below the threshold the zero direction avoids
    // dividing by almost nothing, and launch vectors built from it become purely vertical.
    if (length > 0.00001f) return Vector2(displacement.x / length, displacement.z / length);
    return Vector2(0.0f, 0.0f);
}

}  // namespace

Vector3 MathHelper::MidVector3(const Vector3& start, const Vector3& end) {
    return Vector3((start.x + end.x) / 2.0f, (start.y + end.y) / 2.0f, (start.z + end.z) / 2.0f);
}

float MathHelper::DistanceVector3(const Vector3& start, const Vector3& end) {
    const float dx = start.x - end.x, dy = start.y - end.y, dz = start.z - end.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float MathHelper::DistanceProjectionX(const Vector3& start, const Vector3& end) {
    const float dx = start.x - end.x;
    // The root of the square is the absolute value, so the order of the points does not matter.
    return std::sqrt(dx * dx);
}

float MathHelper::RadianProjdistanceXToDistance(const Vector3& start, const Vector3& end, float projectionDistance,
                                                float distance) {
    // For a ratio from 0 to 1 acos gives 0 to pi/2, the steepness without its direction; the next
    // test supplies the sign. Swapping start and end leaves the result unchanged.
    float radian = std::acos(projectionDistance / distance);
    if ((start.x > end.x && start.y < end.y) || (start.x < end.x && start.y > end.y)) radian = -radian;
    return radian;
}

// With radian within a quarter turn of zero the cosine is not negative, so the first point is the
// one on the +y side. FourVector3 relies on that order.
std::array<Vector3, 2> MathHelper::BothVector3(const Vector3& midVector, float radian, float distance, float mul) {
    const float k = distance * mul;
    const float s = std::sin(radian), c = std::cos(radian);
    return {Vector3(midVector.x - s * k, midVector.y + c * k, midVector.z),
            Vector3(midVector.x + s * k, midVector.y - c * k, midVector.z)};
}

std::array<Vector3, 4> MathHelper::FourVector3(std::span<const Vector3> vertors, const Vector3& start,
                                               const Vector3& end) {
    if (vertors.size() < 2) throw std::out_of_range("FourVector3 needs two side points");
    auto half = [](const Vector3& point, const Vector3& side) {
        return Vector3((point.x + side.x) / 2.0f, (point.y + side.y) / 2.0f, side.z);
    };
    return {half(start, vertors[0]), half(end, vertors[0]), half(start, vertors[1]), half(end, vertors[1])};
}

// For start (0,0), end (4,0) and mul 0.5 the angle is 0 and the side points are (2,2) and (2,-2).
// The results are (1,1), (3,1), (1,-1) and (3,-1). A cubic Bezier using the first two as controls
// rises 0.75 at its middle.
std::array<Vector3, 4> MathHelper::FourVector3(const Vector3& start, const Vector3& end, float mul) {
    const float distance = DistanceVector3(start, end);
    const float projection = DistanceProjectionX(start, end);
    const float radian = RadianProjdistanceXToDistance(start, end, projection, distance);
    const std::array<Vector3, 2> sides = BothVector3(MidVector3(start, end), radian, distance, mul);
    return FourVector3(std::span<const Vector3>(sides), start, end);
}

// Unlike BothVector3, the offset direction is a fixed unit vector that does not turn with the
// segment; only its length follows the distance in x and y. The z of the inputs is dropped.
std::array<Vector3, 2> MathHelper::GetMid2Vector(const Vector3& start, const Vector3& end, float mul) {
    const Vector3 mid = MidVector3(start, end);
    const float dx = start.x - end.x, dy = start.y - end.y;
    const float k = std::sqrt(dx * dx + dy * dy) * mul;
    return {Vector3(mid.x - 0.52532196f * k, mid.y + 0.8509035f * k, 0.0f),
            Vector3(mid.x + 0.52532196f * k, mid.y - 0.8509035f * k, 0.0f)};
}

// The horizontal part is a length and so never negative; the heading is lost, which is why
// Get3DVec needs the displacement again.
Vector2 MathHelper::Get2DVec(const Vector3& vector) {
    return Vector2(std::sqrt(vector.x * vector.x + vector.z * vector.z), vector.y);
}

Vector3 MathHelper::Get3DVec(const Vector2& vector, const Vector3& targetDisplacement) {
    const Vector2 h = HorizontalDirection(targetDisplacement);
    return Vector3(vector.x * h.x, vector.y, vector.x * h.y);
}

Vector2 MathHelper::GetLaunchVelocity(float speed, float angleRadians) {
    return Vector2(std::cos(angleRadians) * speed, std::sin(angleRadians) * speed);
}

Vector3 MathHelper::GetLaunchVelocity(const Vector3& targetDisplacement, float angleRadians, float speed) {
    const Vector2 h = HorizontalDirection(targetDisplacement);
    const float c = std::cos(angleRadians);
    return Vector3(c * h.x * speed, std::sin(angleRadians) * speed, c * h.y * speed);
}

// Returns the square of the speed, sparing a root: (3,4) gives 25. atan2 also copes with a zero
// horizontal speed.
void MathHelper::BreakLaunchVectorToAngleAndSpeed(const Vector2& launchVelocity, float& elevationRadians,
                                                  float& speedSq) {
    elevationRadians = std::atan2(launchVelocity.y, launchVelocity.x);
    speedSq = launchVelocity.x * launchVelocity.x + launchVelocity.y * launchVelocity.y;
}

void MathHelper::BreakLaunchVectorToAngleAndSpeed(const Vector3& launchVelocity, float& elevationRadians,
                                                  float& speedSq) {
    BreakLaunchVectorToAngleAndSpeed(Get2DVec(launchVelocity), elevationRadians, speedSq);
}

Vector2 MathHelper::GetDisplacementAtTime(const Vector2& launchVelocity, float gravity, float time) {
    return Vector2(launchVelocity.x * time, launchVelocity.y * time + 0.5f * gravity * time * time);
}

Vector3 MathHelper::GetDisplacementAtTime(const Vector3& launchVelocity, float gravity, float time) {
    return Vector3(launchVelocity.x * time, launchVelocity.y * time + 0.5f * gravity * time * time,
                   launchVelocity.z * time);
}

// Solves vy + gravity * t = 0: 10 upwards with gravity -10 peaks after 1.
float MathHelper::GetPeakTime(float launchVelocityVertical, float gravity) { return -launchVelocityVertical / gravity; }

float MathHelper::GetTimeToHorizontal(float launchSpeedHorizontal, float distanceHorizontal) {
    return distanceHorizontal / launchSpeedHorizontal;
}

bool MathHelper::ComputeProjectileSpeedSq(const Vector2& displacement, float elevationRadians, float gravity,
                                          float& speedSq) {
    speedSq = 0.0f;
    if (elevationRadians >= kPi || elevationRadians <= -kPi) return false;
    const float dx = displacement.x, dy = displacement.y;
    const float tangent = std::tan(elevationRadians);
    // Gravity only bends the path below the launch line, so a target on or above that line cannot
    // be hit. This also keeps the divisor below from being zero.
    if (dy >= dx * tangent) return false;
    const float cosine = std::cos(elevationRadians);
    // Comes from putting t = dx / (v * cos) into the height formula and solving for v squared.
    // With negative gravity both numerator and divisor are negative, so the result is positive.
    // For (10,0) at 45 degrees and gravity -10 it is -1000 / -10 = 100, a speed of 10.
    speedSq = gravity * dx * dx / (2.0f * cosine * cosine * (dy - dx * tangent));
    return true;
}

bool MathHelper::ComputeProjectileSpeedSq(const Vector3& displacement, float elevationRadians, float gravity,
                                          float& speedSq) {
    return ComputeProjectileSpeedSq(Get2DVec(displacement), elevationRadians, gravity, speedSq);
}

bool MathHelper::ComputeProjectileMinEffort(const Vector2& displacement, float minElevationRads, float maxElevationRads,
                                            float searchStep, float gravity, float& outRadians, float& speedSq) {
    // The straight line to the target is the lower bound, since no finite speed reaches it at that
    // angle or below.
    const float start = std::max(std::atan2(displacement.y, displacement.x), minElevationRads);
    outRadians = start;
    speedSq = NoSpeed;
    bool found = false;
    const float upper = std::min(maxElevationRads, kHalfPi);
    // The step must be positive for the search to advance. The first angle tried is one step above
    // start, and upper itself is excluded.
    for (float radian = start + searchStep; radian < upper; radian += searchStep) {
        float candidate = 0.0f;
        if (ComputeProjectileSpeedSq(displacement, radian, gravity, candidate) && candidate < speedSq) {
            speedSq = candidate;
            outRadians = radian;
            found = true;
        } else if (found) {
            return true;  // the speed has stopped falling
        }
    }
    return found;
}

bool MathHelper::ComputeProjectileMinEffort(const Vector3& displacement, float minElevationRads, float maxElevationRads,
                                            float searchStep, float gravity, float& outRadians, float& speedSq) {
    return ComputeProjectileMinEffort(Get2DVec(displacement), minElevationRads, maxElevationRads, searchStep, gravity,
                                      outRadians, speedSq);
}

bool MathHelper::ComputeProjectileWithPeakHeight(const Vector2& displacement, float peakHeight, float gravity,
                                                 Vector2& launchVelocity, float& peakTime, float& targetTime) {
    // The rise to the peak fixes the vertical speed, and the fall from peak to target gives the
    // remaining time. For target (10,0), peak 5 and gravity -10: vy is 10, the peak comes at 1,
    // arrival at 2, and the launch velocity is (5,10).
    const float vy = std::sqrt(-2.0f * gravity * peakHeight);
    peakTime = -vy / gravity;
    targetTime = std::sqrt(2.0f * (displacement.y - peakHeight) / gravity) + peakTime;
    launchVelocity = Vector2(displacement.x / targetTime, vy);
    return true;
}

bool MathHelper::ComputeProjectileWithFixedHorizonalSpeed(const Vector2& displacement, float horizontalSpeed,
                                                          float gravity, Vector2& launchVelocity) {
    // The horizontal speed fixes the flight time, and the vertical speed then makes up for the
    // drop. Target (10,0) at speed 5 with gravity -10 takes 2 and needs vy 10.
    const float t = displacement.x / horizontalSpeed;
    launchVelocity = Vector2(horizontalSpeed, displacement.y / t - 0.5f * gravity * t);
    return true;
}

bool MathHelper::ComputeProjectileWithFixedHorizonalSpeed(const Vector3& displacement, float horizontalSpeed,
                                                          float gravity, Vector2& launchVelocity) {
    return ComputeProjectileWithFixedHorizonalSpeed(Get2DVec(displacement), horizontalSpeed, gravity, launchVelocity);
}

bool MathHelper::ComputeProjectileWithFixedLinearSpeed(const Vector2& displacement, float linearSpeed, float gravity,
                                                       Vector2& launchVelocity) {
    const float dx = displacement.x, dy = displacement.y;
    // linearSpeed is the pace along the straight line to the target, not the launch speed. Target
    // (3,4) at 5 gives vx 3 and time 1; gravity -10 then raises vy from 4 to 9.
    const float vx = dx * linearSpeed / std::sqrt(dx * dx + dy * dy);
    const float t = dx / vx;
    launchVelocity = Vector2(vx, dy / t - 0.5f * gravity * t);
    return true;
}

bool MathHelper::ComputeProjectileWithFixedLinearSpeed(const Vector3& displacement, float linearSpeed, float gravity,
                                                       Vector2& launchVelocity) {
    return ComputeProjectileWithFixedLinearSpeed(Get2DVec(displacement), linearSpeed, gravity, launchVelocity);
}

bool MathHelper::IsUnderParabola(const Vector2& targetDisplacement, const Vector2& launchVelocity, float gravity) {
    // Compares heights at the moment the flight passes the target's horizontal distance; a target
    // exactly on the curve does not count as under it.
    const float t = targetDisplacement.x / launchVelocity.x;
    return targetDisplacement.y < launchVelocity.y * t + 0.5f * gravity * t * t;
}

bool MathHelper::IsUnderParabola(const Vector3& targetDisplacement, const Vector2& launchVelocity, float gravity) {
    return IsUnderParabola(Get2DVec(targetDisplacement), launchVelocity, gravity);
}
