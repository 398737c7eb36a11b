// The spin the wheel pop-ups share, stepped at 45 frames per second.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "machines/kit/series/WheelPopup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "tests/slots/SlotTestSupport.h"

namespace {

// A wheel of twelve segments 30 degrees apart, "300" on segments 2 and 8.
class TwelveWheel : public WheelPopup {
public:
    // The index fixes the angle: segment i sits at 30 * i degrees, so MAJOR, index 10, is at 300.
    // The expected angles in the tests rest on this order, and the names that occur twice give the
    // choice between equal segments something to choose from.
    void Awake() override {
        image = Part(transform(), "WheelImg");
        const char* names[] = {"250", "8FS", "300", "12FS", "MINI", "600",
                               "MINOR", "8FS", "300", "12FS", "MAJOR", "GRAND"};
        for (int i = 0; i < 12; ++i) {
            engine::Transform* segment = Part(nullptr, names[i]);
            segment->SetParent(image, false);
            segment->SetLocalEulerAngles({0.0f, 0.0f, 30.0f * static_cast<float>(i)});
            segments.emplace_back(segment);
        }
    }
    bool Choose(const std::string& name) { return ChooseTarget(segments, name); }
    // `IsSpin` is set after the reset, so the reset cannot overwrite it. The tests call this again
    // on the same wheel to start a new case.
    void Begin(bool spin) {
        ResetSpin();
        IsSpin = spin;
    }
    engine::Transform* ShownWheel() const override { return image; }
    // Counted rather than flagged, so a second completion of the same spin would show.
    void SpinComplete() override { ++completions; }

    engine::Transform* image = nullptr;
    std::vector<engine::Ref<engine::Transform>> segments;
    int completions = 0;
};

class WheelPopupTest : public slottest::SlotFixture {
protected:
    void SetUp() override {
        SlotFixture::SetUp();
        // The tests choose a target before any frame has run, so the segments must be in place
        // once SetUp returns.
        wheel = engine::GameObject::Create("Wheel")->AddComponent<TwelveWheel>();
    }
    // Frames until the wheel rests (at most a minute); their count.
    int UntilRest() {
        int frames = 0;
        while (!wheel->IsSpinComplete && frames < 45 * 60) {
            Frames(1);
            ++frames;
        }
        return frames;
    }

    TwelveWheel* wheel = nullptr;
};

TEST_F(WheelPopupTest, ItSpinsUpHoldsSlowsAndEasesOntoTheChosenSegment) {
    wheel->Begin(true);
    // Both start at the far end of the range, so the first frame replaces them. The wheel turns
    // towards negative angles.
    float lowest = 0.0f, highest = -360.0f;
    int fullSpeedAt = -1;
    for (int frame = 1; frame <= 45 * 4; ++frame) {
        Frames(1);
        lowest = std::min(lowest, wheel->Rotation);
        highest = std::max(highest, wheel->Rotation);
        // Speeds are negative, so full speed is reached when the speed has fallen to the set value
        // or below.
        if (fullSpeedAt < 0 && wheel->RotationSpeed <= wheel->RotationSpeedSet) fullSpeedAt = frame;
    }
    // From rest to 1200 degrees a second at 900 a second squared takes 1.33 seconds, which is 60
    // frames; two frames either way are allowed.
    EXPECT_NEAR(fullSpeedAt / 45.0f, 1200.0f / 900.0f, 2.0f / 45.0f);
    EXPECT_GT(lowest, -360.0f) << "turning freely the angle stays within (-360, 0]";
    EXPECT_LE(highest, 0.0f);
    EXPECT_FALSE(wheel->IsSpinStopStart) << "no target yet: it keeps full speed";

    ASSERT_TRUE(wheel->Choose("MAJOR"));  // segment 10, at 300 degrees
    // A segment comes to the top when the wheel has turned back by the segment's own angle.
    EXPECT_FLOAT_EQ(wheel->RotationEnd, -300.0f);
    Frames(1);
    EXPECT_TRUE(wheel->IsSpinStopStart) << "the hold has run out and the target is known";
    int slowing = 0;
    while (!wheel->IsSpinStop && slowing < 45 * 10) {
        Frames(1);
        ++slowing;
    }
    // Slowing from 1200 to 100 degrees a second at 300 a second squared takes 3.67 seconds, or 165
    // frames, give or take four.
    EXPECT_NEAR(slowing / 45.0f, 1100.0f / 300.0f, 4.0f / 45.0f);
    const float start = wheel->Rotation;
    EXPECT_LT(wheel->RotationEnd, start);
    EXPECT_GT(wheel->RotationEnd, start - 360.0f) << "at most one turn to go";
    float previous = start;
    bool neverFaster = true;
    for (int frame = 0; frame < 45 * 60 && !wheel->IsSpinComplete; ++frame) {
        Frames(1);
        // At 100 degrees a second one frame covers about 2.22 degrees; the small addition absorbs
        // float rounding.
        neverFaster &= previous - wheel->Rotation <= 100.0f / 45.0f + 1e-3f;
        previous = wheel->Rotation;
    }
    ASSERT_TRUE(wheel->IsSpinComplete);
    EXPECT_TRUE(neverFaster) << "the approach turns at 100 degrees a second at most";
    EXPECT_NEAR(wheel->Rotation, wheel->RotationEnd, WheelPopup::Settled);
    EXPECT_EQ(wheel->completions, 1);
    EXPECT_EQ(wheel->RectTarget.get(), wheel->segments[10].get());
    // The added ten turns keep `fmod` from returning a negative angle: -300 + 3600 = 3300, which
    // leaves 60, and so does a rest one turn later at -660.
    EXPECT_NEAR(std::fmod(wheel->Rotation + 3600.0f, 360.0f), 60.0f, WheelPopup::Settled) << "the segment at the top";
    EXPECT_NEAR(wheel->image->localEulerAngles().z, 60.0f, 0.5f);
    Frames(45);
    EXPECT_EQ(wheel->completions, 1) << "at rest it moves no more";
}

TEST_F(WheelPopupTest, TheTargetMovesOneTurnOnWhenTheAngleIsAlreadyPastIt) {
    struct Case {
        const char* segment;
        float rotation;
        float end;
    };
    // Segment 0 rests at 0, always a turn on; segment 11 (GRAND, at 330) rests at -330.
    const Case cases[] = {{"250", -5.0f, -360.0f}, {"GRAND", -300.0f, -330.0f}, {"GRAND", -340.0f, -690.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.segment) + " from " + std::to_string(c.rotation));
        wheel->Begin(true);
        ASSERT_TRUE(wheel->Choose(c.segment));
        // The flags and the speed are set by hand to skip the spin-up and the hold. At -99 the
        // wheel is already slower than the 100 degrees a second where slowing ends, so a single
        // frame fixes the target.
        wheel->IsSpinStopStart = true;
        wheel->RotationSpeed = -99.0f;
        wheel->Rotation = c.rotation;
        Frames(1);
        EXPECT_TRUE(wheel->IsSpinStop);
        EXPECT_FLOAT_EQ(wheel->RotationEnd, c.end);
    }
}

TEST_F(WheelPopupTest, ALongFrameCountsAsATenthAndANameNoSegmentCarriesSetsNothing) {
    wheel->Begin(true);
    // The frame lasts half a second but counts as 0.1, so the speed reaches 900 * 0.1 = 90 instead
    // of 450.
    engine::Engine::StepFrames(1, 0.5f);
    EXPECT_FLOAT_EQ(wheel->deltaTime, WheelPopup::LongestFrame);
    EXPECT_FLOAT_EQ(wheel->RotationSpeed, -90.0f);

    // This must come before the first successful choice, since it expects the target to be still
    // empty.
    EXPECT_FALSE(wheel->Choose("20FS"));
    EXPECT_FALSE(wheel->IsDataComplete);
    EXPECT_FALSE(wheel->RectTarget);

    // Each of the segments named so is chosen, with about equal chance.
    int second = 0;
    // An even choice gives about 200 of 400 with a standard deviation of 10, so the bounds of 140
    // and 260 lie six deviations out and chance alone will hardly fail the test.
    for (int pick = 0; pick < 400; ++pick) {
        ASSERT_TRUE(wheel->Choose("300"));
        ASSERT_TRUE(wheel->RectTarget == wheel->segments[2] || wheel->RectTarget == wheel->segments[8]);
        second += wheel->RectTarget == wheel->segments[8];
    }
    EXPECT_GT(second, 140);
    EXPECT_LT(second, 260);
}

}  // namespace
