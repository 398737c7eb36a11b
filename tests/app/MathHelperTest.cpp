/*
 * Checks curve control points, angles and projectile formulas against values that can mostly be
 * worked out by hand. The curve tests build points on both sides of a segment; the projectile
 * tests pass a vertical acceleration of -10, so heights follow y = vy * t - 5 * t * t. A throw
 * over 10 units at 45 degrees, with a squared speed of 100, links the speed and least-effort
 * tests. Several checks write into the same output variables, so their order within a test
 * matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "app/text/MathHelper.h"

using engine::Vector2;
using engine::Vector3;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(MathHelperCurves, ControlPointsBowToPositiveY) {
    // Both directions must give the same sides in the same order: turning the segment round does
    // not swap them. The offset is 0.3 * 10 = 3 from the middle (5, 0).
    for (const auto& [start, end] :
         {std::pair{Vector3(0, 0, 0), Vector3(10, 0, 0)}, std::pair{Vector3(10, 0, 0), Vector3(0, 0, 0)}}) {
        const float d = MathHelper::DistanceVector3(start, end);
        const float p = MathHelper::DistanceProjectionX(start, end);
        const auto sides = MathHelper::BothVector3(
            MathHelper::MidVector3(start, end), MathHelper::RadianProjdistanceXToDistance(start, end, p, d), d, 0.3f);
        ExpectNear(sides[0], Vector3(5, 3, 0));
        ExpectNear(sides[1], Vector3(5, -3, 0));
    }
    const auto points = MathHelper::FourVector3(Vector3(0, 0, 0), Vector3(10, 0, 0), 0.3f);
    // Each control point lies halfway between an end of the segment and a side point: (0, 0) and
    // (5, 3) give (2.5, 1.5). The first two belong to one side, the last two to the other.
    ExpectNear(points[0], Vector3(2.5f, 1.5f, 0));
    ExpectNear(points[1], Vector3(7.5f, 1.5f, 0));
    ExpectNear(points[2], Vector3(2.5f, -1.5f, 0));
    ExpectNear(points[3], Vector3(7.5f, -1.5f, 0));

    // A falling diagonal: the side point still lies towards +y.
    const auto diagonal = MathHelper::FourVector3(Vector3(0, 0, 0), Vector3(4, -4, 0), 0.5f);
    // For a side point at height s the two values add up to s - 2, so a sum above -4 means s lies
    // above the segment's middle at -2.
    EXPECT_GT(diagonal[0].y + diagonal[1].y, 2 * -2.0f);
    // A vertical segment bows towards -x.
    const auto vertical = MathHelper::FourVector3(Vector3(0, 0, 0), Vector3(0, 10, 0), 0.3f);
    EXPECT_LT(vertical[0].x, 0.0f);

    // The side points keep their own z.
    const std::vector<Vector3> sides{Vector3(2, 2, 7), Vector3(4, 4, 9)};
    const auto four = MathHelper::FourVector3(sides, Vector3(0, 0, 1), Vector3(6, 6, 1));
    // x and y are averaged, z is not: the ends have z 1 and the side point z 7, and the result is
    // 7 rather than 4.
    ExpectNear(four[0], Vector3(1, 1, 7));
    ExpectNear(four[3], Vector3(5, 5, 9));
    EXPECT_THROW(MathHelper::FourVector3(std::vector<Vector3>{Vector3()}, Vector3(), Vector3()), std::out_of_range);

    // A zero-length segment gives NaN points.
    EXPECT_TRUE(std::isnan(MathHelper::FourVector3(Vector3(1, 1, 0), Vector3(1, 1, 0), 0.3f)[0].x));
}

TEST(MathHelperCurves, DistancesAndAngles) {
    EXPECT_FLOAT_EQ(MathHelper::DistanceProjectionX(Vector3(0, 5, 0), Vector3(3, 9, 0)), 3.0f);
    EXPECT_NEAR(MathHelper::RadianProjdistanceXToDistance(Vector3(0, 0, 0), Vector3(1, -1, 0), 1.0f, std::sqrt(2.0f)),
                -std::numbers::pi_v<float> / 4, 1e-6f);
    EXPECT_FLOAT_EQ(MathHelper::DistanceVector3(Vector3(1, 2, 3), Vector3(4, 6, 3)), 5.0f);
    const auto mids = MathHelper::GetMid2Vector(Vector3(0, 0, 5), Vector3(10, 0, 5), 1.0f);
    // The offset from the middle is 10 long, like the segment, and both points land at z 0
    // although the segment lies at z 5.
    ExpectNear(mids[0], Vector3(5 - 5.2532196f, 8.509035f, 0));
    ExpectNear(mids[1], Vector3(5 + 5.2532196f, -8.509035f, 0));
}

TEST(MathHelperProjectiles, SpeedForElevation) {
    float speedSq = -1;
    EXPECT_TRUE(MathHelper::ComputeProjectileSpeedSq(Vector2(10, 0), std::numbers::pi_v<float> / 4, -10, speedSq));
    // 10 * 10² / (2 * cos²(45°) * 10) = 1000 / 10 = 100.
    EXPECT_NEAR(speedSq, 100.0f, 1e-3f);
    EXPECT_FALSE(MathHelper::ComputeProjectileSpeedSq(Vector2(10, 0), 0.0f, -10, speedSq));
    // The failed call overwrites the 100 left by the call before it.
    EXPECT_EQ(speedSq, 0.0f);
    EXPECT_FALSE(MathHelper::ComputeProjectileSpeedSq(Vector2(10, 0), 3.1415927f, -10, speedSq));
    // The 3-component form reduces to the throw plane: (6, 0, 8) is 10 away.
    EXPECT_TRUE(MathHelper::ComputeProjectileSpeedSq(Vector3(6, 0, 8), std::numbers::pi_v<float> / 4, -10, speedSq));
    EXPECT_NEAR(speedSq, 100.0f, 1e-3f);
}

TEST(MathHelperProjectiles, ElevationOfLeastEffort) {
    float radians = 0, speedSq = 0;
    EXPECT_TRUE(MathHelper::ComputeProjectileMinEffort(Vector2(10, 0), 0.0f, std::numbers::pi_v<float> / 2, 0.01f, -10,
                                                       radians, speedSq));
    // The search steps by 0.01, so the angle is only that exact. The speed hardly changes near its
    // minimum, hence 100 within 0.1.
    EXPECT_NEAR(radians, std::numbers::pi_v<float> / 4, 0.01f);
    EXPECT_NEAR(speedSq, 100.0f, 0.1f);
    // The target is seen at about 1.47 radians, above the upper limit of 0.5, so no angle in the
    // range reaches it. The angle then falls back to the direction of the target.
    EXPECT_FALSE(MathHelper::ComputeProjectileMinEffort(Vector2(10, 100), 0.0f, 0.5f, 0.01f, -10, radians, speedSq));
    EXPECT_EQ(speedSq, MathHelper::NoSpeed);
    EXPECT_NEAR(radians, std::atan2(100.0f, 10.0f), 1e-6f);
}

TEST(MathHelperProjectiles, ThrowFormulas) {
    Vector2 velocity;
    float peakTime = 0, targetTime = 0;
    // A peak of 5 needs vy = sqrt(2 * 10 * 5) = 10, reached after 1 s. The fall takes another
    // second, so x must cover 10 in 2 s.
    EXPECT_TRUE(MathHelper::ComputeProjectileWithPeakHeight(Vector2(10, 0), 5, -10, velocity, peakTime, targetTime));
    EXPECT_FLOAT_EQ(velocity.y, 10.0f);
    EXPECT_FLOAT_EQ(peakTime, 1.0f);
    EXPECT_FLOAT_EQ(targetTime, 2.0f);
    EXPECT_FLOAT_EQ(velocity.x, 5.0f);

    // Launched with (5, 10), the curve is at x = 5 after 1 s, at height 10 - 5 = 5: a point at 0
    // is under it, one at 6 is not.
    EXPECT_TRUE(MathHelper::IsUnderParabola(Vector2(5, 0), Vector2(5, 10), -10));
    EXPECT_FALSE(MathHelper::IsUnderParabola(Vector2(5, 6), Vector2(5, 10), -10));

    EXPECT_TRUE(MathHelper::ComputeProjectileWithFixedHorizonalSpeed(Vector2(10, 0), 5, -10, velocity));
    EXPECT_FLOAT_EQ(velocity.x, 5.0f);
    EXPECT_FLOAT_EQ(velocity.y, 10.0f);
    // The straight distance is 5, so the flight takes 1 s; vy gains 5 to make up for the drop in
    // that second.
    EXPECT_TRUE(MathHelper::ComputeProjectileWithFixedLinearSpeed(Vector2(3, 4), 5, -10, velocity));
    EXPECT_FLOAT_EQ(velocity.x, 3.0f);
    EXPECT_FLOAT_EQ(velocity.y, 4.0f + 5.0f);

    const Vector2 landing = MathHelper::GetDisplacementAtTime(Vector2(5, 10), -10, 2);
    EXPECT_FLOAT_EQ(landing.x, 10.0f);
    EXPECT_FLOAT_EQ(landing.y, 0.0f);
    const Vector3 landing3 = MathHelper::GetDisplacementAtTime(Vector3(3, 10, 4), -10, 1);
    ExpectNear(landing3, Vector3(3, 5, 4));
    EXPECT_FLOAT_EQ(MathHelper::GetPeakTime(10, -10), 1.0f);
    EXPECT_FLOAT_EQ(MathHelper::GetTimeToHorizontal(5, 10), 2.0f);

    float elevation = 0, speedSq = 0;
    // The horizontal part of (3, 5, 4) is 5, equal to the rise, hence 45 degrees and 25 + 25 = 50.
    MathHelper::BreakLaunchVectorToAngleAndSpeed(Vector3(3, 5, 4), elevation, speedSq);
    EXPECT_NEAR(elevation, std::numbers::pi_v<float> / 4, 1e-6f);
    EXPECT_FLOAT_EQ(speedSq, 50.0f);

    const Vector3 launch = MathHelper::GetLaunchVelocity(Vector3(3, 0, 4), 0.0f, 10);
    // (3, 0, 4) only gives the direction: its length 5 is scaled to the speed 10.
    ExpectNear(launch, Vector3(6, 0, 8));
    ExpectNear(MathHelper::Get3DVec(Vector2(10, 2), Vector3(0, 5, 0)), Vector3(0, 2, 0));  // no horizontal direction
    const Vector2 flat = MathHelper::Get2DVec(Vector3(3, 7, 4));
    EXPECT_FLOAT_EQ(flat.x, 5.0f);
    EXPECT_FLOAT_EQ(flat.y, 7.0f);
}

}  // namespace
