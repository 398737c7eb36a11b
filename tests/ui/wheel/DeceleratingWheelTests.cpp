// The server-decided wheel: it lands on the answered sector after its minimum time, whenever the answer comes;
// the stop angles at the ends of the sector range and on an exact hit; the brake bands' timing; refused answers;
// the give-up when no answer comes; the spin button's guards; the guided landing of the free-spin ladder's wheel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ui/wheel/DeceleratingWheel.h"

namespace {

constexpr float kFrame = 1.0f / 45.0f;

struct SpinRun {
    float fastSeconds = 0;  // time until the slow-down began
    float stopSeconds = 0;  // time until the wheel rested
    float finalBandRotation = 0;
    int finalBands = 0;
    int stops = 0;
    int timeouts = 0;
};

// Spins the wheel frame by frame; the answer is given at answerAt seconds (never when negative).
SpinRun Play(DeceleratingWheel& wheel, int sector, float answerAt, float limit = 60.0f) {
    SpinRun run;
    wheel.OnSpin();
    float t = 0;
    while (t < limit && wheel.IsTurning()) {
        if (answerAt >= 0 && t >= answerAt && !wheel.IsDataComplete) wheel.SetResult(sector);
        const bool wasFast = !wheel.IsSpinStopStart;
        const DeceleratingWheel::Step step = wheel.SpinUpdate(kFrame);
        t += kFrame;
        if (wasFast && wheel.IsSpinStopStart) run.fastSeconds = t;
        if (step.FinalBand) {
            ++run.finalBands;
            run.finalBandRotation = wheel.Rotation;
        }
        if (step.Stopped) {
            ++run.stops;
            run.stopSeconds = t;
        }
        if (step.TimedOut) ++run.timeouts;
    }
    return run;
}

struct LandCase {
    const char* sentence;
    int sectors;
    float minimum;
    int sector;
    float answerAt;
};

TEST(DeceleratingWheelTest, LandsOnTheAnsweredSectorAfterItsMinimumTime) {
    const LandCase cases[] = {
        {"sale wheel, sector 7, answer at once: full speed for the 4 s minimum", 15, 4, 7, 0},
        {"sale wheel, sector 14, answer after 10 s: full speed until the answer", 15, 4, 14, 10},
        {"sale wheel, sector 0, answer just before the minimum ends", 15, 4, 0, 3.9f},
        {"multiplier wheel, sector 11, 3 s minimum", 12, 3, 11, 0.5f},
        {"multiplier wheel, sector 5", 12, 3, 5, 2},
        {"daily wheel, sector 3, 2 s minimum", 15, 2, 3, 1},
    };
    for (const auto& c : cases) {
        DeceleratingWheel wheel({.Sectors = c.sectors, .StopStartDelaySet = c.minimum});
        const SpinRun run = Play(wheel, c.sector, c.answerAt);
        ASSERT_TRUE(wheel.IsSpinComplete) << c.sentence;
        EXPECT_EQ(wheel.SectorUnderPointer(), c.sector) << c.sentence;
        EXPECT_EQ(run.stops, 1) << c.sentence;
        EXPECT_EQ(run.finalBands, 1) << c.sentence;
        const float expectedFast = std::max(c.minimum, c.answerAt);
        EXPECT_GE(run.fastSeconds, expectedFast) << c.sentence;
        EXPECT_LE(run.fastSeconds, expectedFast + 2 * kFrame) << c.sentence;
        // Slow-down to the crawl about 2.1 s, then at most one turn at 120 degrees per second or faster.
        EXPECT_LE(run.stopSeconds - run.fastSeconds, 1.5f + 0.6f + 3.0f + 2 * kFrame) << c.sentence;
        EXPECT_GT(run.finalBandRotation - wheel.Rotation, 0.0f) << c.sentence;
        EXPECT_LE(run.finalBandRotation - wheel.Rotation, 360.0f + 400.0f * kFrame) << c.sentence;
        EXPECT_EQ(wheel.RotationEnd, wheel.Rotation) << c.sentence;
    }
}

TEST(DeceleratingWheelTest, StopAnglesAtTheEndsOfTheRangeAndOnAnExactHit) {
    // Sector 0 aims at -360: the angle is above -360 when the final band starts, so it rests at -360.
    DeceleratingWheel first;
    Play(first, 0, 0);
    EXPECT_EQ(first.Rotation, -360.0f);

    // Sector 14 of 15 aims at -24, or -384 when the disc is already at or past -24.
    DeceleratingWheel last;
    Play(last, 14, 0);
    EXPECT_TRUE(last.Rotation == -24.0f || last.Rotation == -384.0f) << last.Rotation;

    // Sector 11 of 12 aims at -30; a disc at -31 at the band's first frame goes round to -390.
    DeceleratingWheel past({.Sectors = 12});
    past.OnSpin();
    past.SetResult(11);
    past.IsSpinStopStart = true;
    past.RotationSpeed = -399.0f;
    past.Rotation = -31.0f;
    past.SpinUpdate(kFrame);
    EXPECT_EQ(past.RotationEnd, -390.0f);

    // Standing exactly on the target when the stop angle is computed costs one more full turn.
    DeceleratingWheel exact;
    exact.OnSpin();
    exact.SetResult(3);
    exact.IsSpinStopStart = true;
    exact.RotationSpeed = -399.0f;
    exact.Rotation = 3 * 24 - 360;
    exact.SpinUpdate(kFrame);
    EXPECT_EQ(exact.RotationEnd, 3 * 24 - 720);
}

TEST(DeceleratingWheelTest, BrakeBandsTakeOneAndAHalfSecondsToTheFinalBandAndNeverCrawlBelow120) {
    DeceleratingWheel wheel({.StopStartDelaySet = 0});
    wheel.OnSpin();
    wheel.SetResult(9);
    float t = 0;
    while (!wheel.IsSpinStop) {
        wheel.SpinUpdate(kFrame);
        t += kFrame;
    }
    EXPECT_NEAR(t, 1.5f, 2 * kFrame);
    float slowest = -1e9f;
    while (!wheel.IsSpinComplete) {
        wheel.SpinUpdate(kFrame);
        slowest = std::max(slowest, wheel.RotationSpeed);
    }
    EXPECT_EQ(slowest, DeceleratingWheel::CrawlSpeed);
}

TEST(DeceleratingWheelTest, OneLongFrameSnapsExactlyOntoTheStopAngle) {
    DeceleratingWheel wheel;
    wheel.OnSpin();
    wheel.SetResult(5);
    wheel.IsSpinStopStart = true;
    wheel.RotationSpeed = -300.0f;
    wheel.Rotation = -100.0f;
    const DeceleratingWheel::Step step = wheel.SpinUpdate(5.0f);
    EXPECT_TRUE(step.Stopped);
    EXPECT_EQ(wheel.Rotation, 5 * 24 - 360);
    // At rest nothing moves any more.
    EXPECT_FALSE(wheel.SpinUpdate(kFrame).Stopped);
    EXPECT_EQ(wheel.Rotation, 5 * 24 - 360);
}

TEST(DeceleratingWheelTest, TheAngleStaysWithinOneTurnWhileTurningFreely) {
    DeceleratingWheel wheel;
    wheel.OnSpin();
    for (int i = 0; i < 45 * 20; ++i) {
        wheel.SpinUpdate(kFrame);
        ASSERT_GT(wheel.Rotation, -360.0f);
        ASSERT_LE(wheel.Rotation, 0.0f);
    }
    EXPECT_FALSE(wheel.IsSpinStopStart);
    EXPECT_EQ(wheel.RotationSpeed, -2000.0f);
}

TEST(DeceleratingWheelTest, ASectorOutsideTheWheelIsRefusedAndTheWheelGoesOnWaiting) {
    for (const int bad : {-1, 15, 1000}) {
        DeceleratingWheel wheel;
        wheel.OnSpin();
        EXPECT_FALSE(wheel.SetResult(bad)) << bad;
        EXPECT_FALSE(wheel.IsDataComplete) << bad;
        for (int i = 0; i < 45 * 6; ++i) wheel.SpinUpdate(kFrame);
        EXPECT_FALSE(wheel.IsSpinStopStart) << bad;
    }
}

TEST(DeceleratingWheelTest, WithoutAnAnswerTheWheelGivesUpOnceAfterItsTimeout) {
    DeceleratingWheel wheel({.ReplyTimeoutSet = 20});
    const SpinRun run = Play(wheel, 4, -1);
    EXPECT_EQ(run.timeouts, 1);
    EXPECT_TRUE(wheel.IsTimedOut);
    EXPECT_FALSE(wheel.IsSpinComplete);
    EXPECT_EQ(wheel.RotationSpeed, 0.0f);
    EXPECT_NEAR(wheel.ReplyWait, 20.0f, 2 * kFrame);
    // A late answer moves nothing and the button stays off until the wheel is reset.
    wheel.SetResult(4);
    const float angle = wheel.Rotation;
    EXPECT_FALSE(wheel.SpinUpdate(kFrame).Stopped);
    EXPECT_EQ(wheel.Rotation, angle);
    EXPECT_FALSE(wheel.OnSpin());
    wheel.SpinSintial();
    EXPECT_FALSE(wheel.IsTimedOut);
    EXPECT_TRUE(wheel.OnSpin());
}

TEST(DeceleratingWheelTest, AnAnswerBeforeTheTimeoutLandsAndWithoutATimeoutTheWheelWaitsForEver) {
    DeceleratingWheel patient({.ReplyTimeoutSet = 20});
    const SpinRun late = Play(patient, 2, 19.5f);
    EXPECT_EQ(late.timeouts, 0);
    EXPECT_EQ(patient.SectorUnderPointer(), 2);

    DeceleratingWheel forever;
    const SpinRun none = Play(forever, 2, -1, 120);
    EXPECT_EQ(none.timeouts, 0);
    EXPECT_TRUE(forever.IsTurning());
}

TEST(DeceleratingWheelTest, TheSpinStartsOncePerResetAndNotBeforeThePress) {
    DeceleratingWheel wheel;
    wheel.SetResult(1);
    EXPECT_FALSE(wheel.SpinUpdate(kFrame).Stopped);
    EXPECT_EQ(wheel.Rotation, 0.0f);
    EXPECT_TRUE(wheel.OnSpin());
    EXPECT_FALSE(wheel.OnSpin());
    for (int i = 0; i < 45 * 15 && !wheel.IsSpinComplete; ++i) wheel.SpinUpdate(kFrame);
    ASSERT_TRUE(wheel.IsSpinComplete);
    EXPECT_FALSE(wheel.OnSpin());
    wheel.SpinSintial();
    EXPECT_EQ(wheel.Rotation, 0.0f);
    EXPECT_FALSE(wheel.IsDataComplete);
    EXPECT_EQ(wheel.StopStartDelay, wheel.StopStartDelaySet);
    EXPECT_TRUE(wheel.OnSpin());
}

}  // namespace

// ---- the guided landing of the free-spin ladder's wheel: 12 segments, 900 deg/s, 30 s at least at full speed

DeceleratingWheel LadderWheel() {
    return DeceleratingWheel({.Sectors = 12,
                              .RotationSpeedSet = -900.0f,
                              .StopStartDelaySet = 30.0f,
                              .Stop = DeceleratingWheel::Landing::Guided,
                              .MaxFrame = 0.1f});
}

TEST(DeceleratingWheelTest, AGuidedLandingRestsExactlyOnItsSegmentAfterHalfToOneAndAHalfTurns) {
    // Each segment's end angle lies in -180 ... 180: 30 x segment - 360, one turn up at -180 or below.
    for (int segment = 0; segment < 12; ++segment) {
        for (const float answerAt : {0.0f, 33.0f}) {
            SCOPED_TRACE("segment " + std::to_string(segment) + ", answer at " + std::to_string(answerAt));
            DeceleratingWheel wheel = LadderWheel();
            wheel.SpinSintial();
            float landingStart = 0;
            float fastestLanding = 0;
            wheel.OnSpin();
            float t = 0;
            while (wheel.IsTurning() && t < 120.0f) {
                if (t >= answerAt && !wheel.IsDataComplete) wheel.SetResult(segment);
                const auto step = wheel.SpinUpdate(kFrame);
                t += kFrame;
                if (t < 30.0f) {
                    EXPECT_EQ(wheel.RotationSpeed, -900.0f) << "full speed for the first 30 s";
                }
                if (step.FinalBand) landingStart = wheel.Rotation - wheel.RotationEnd;
                if (wheel.IsSpinStop && !step.Stopped) fastestLanding = std::max(fastestLanding, -wheel.RotationSpeed);
                if (!wheel.IsSpinStop) {
                    EXPECT_GT(wheel.Rotation, -180.0f);
                    EXPECT_LE(wheel.Rotation, 180.0f);
                }
            }
            ASSERT_TRUE(wheel.IsSpinComplete);
            float end = 30.0f * static_cast<float>(segment) - 360.0f;
            if (end <= -180.0f) end += 360.0f;
            EXPECT_EQ(wheel.Rotation, end);
            EXPECT_EQ(wheel.SectorUnderPointer(), segment);
            EXPECT_GE(landingStart, 180.0f);
            EXPECT_LE(landingStart, 540.0f);
            EXPECT_LE(fastestLanding, 200.0f) << "the landing turns below 200 deg/s";
        }
    }
}

TEST(DeceleratingWheelTest, AGuidedLandingCountsALongFrameAsATenthOfASecond) {
    DeceleratingWheel wheel = LadderWheel();
    wheel.SpinSintial();
    wheel.OnSpin();
    wheel.SpinUpdate(2.0f);
    EXPECT_FLOAT_EQ(wheel.Rotation, -90.0f) << "900 deg/s for 0.1 s";
    EXPECT_FLOAT_EQ(wheel.StopStartDelay, 29.9f);
    // Without an answer the wheel turns at full speed however long it waits.
    for (int frame = 0; frame < 45 * 60; ++frame) wheel.SpinUpdate(kFrame);
    EXPECT_EQ(wheel.RotationSpeed, -900.0f);
    EXPECT_FALSE(wheel.IsSpinStopStart);
}

TEST(DeceleratingWheelTest, AGuidedLandingOfSixteenSegmentsRestsOnHalfDegrees) {
    struct Case {
        int segment;
        float end;
    };
    for (const auto& c : std::vector<Case>{{0, 0.0f}, {8, 180.0f}, {9, -157.5f}, {15, -22.5f}}) {
        DeceleratingWheel wheel({.Sectors = 16,
                                 .RotationSpeedSet = -900.0f,
                                 .StopStartDelaySet = 3.0f,
                                 .Stop = DeceleratingWheel::Landing::Guided,
                                 .MaxFrame = 0.1f});
        wheel.SpinSintial();
        wheel.OnSpin();
        wheel.SetResult(c.segment);
        for (float t = 0; wheel.IsTurning() && t < 60.0f; t += kFrame) wheel.SpinUpdate(kFrame);
        ASSERT_TRUE(wheel.IsSpinComplete) << c.segment;
        EXPECT_FLOAT_EQ(wheel.Rotation, c.end) << c.segment;
    }
}
