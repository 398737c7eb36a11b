// The effects' easing curves: every curve's ends and midpoint, and the documented special values.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "ui/effects/curves/EasingFunction.h"
#include "ui/effects/curves/TweenTiming.h"

namespace {

using EasingFunction::Ease;

// One row of expected results for a curve running from 0 to 1, read at the values 0, 0.5 and 1.
struct CurvePoints {
    Ease ease;
    float atStart;
    float atMiddle;
    float atEnd;
};

TEST(EasingFunction, EveryCurveHasItsEndsAndMidpoint) {
    const float expoFloor = 0.0009765625f;  // 2^-10: the expo curves have no special case at the ends
    // The power curves follow from 0.5 to the power n: cubic gives 0.125 easing in and 1 - 0.125 =
    // 0.875 easing out, and the in-out forms meet at 0.5. Back and elastic leave the range on
    // purpose, so their midpoints lie below 0 or above 1.
    const CurvePoints cases[] = {
        {Ease::EaseInQuad, 0, 0.25f, 1},
        {Ease::EaseOutQuad, 0, 0.75f, 1},
        {Ease::EaseInOutQuad, 0, 0.5f, 1},
        {Ease::EaseInCubic, 0, 0.125f, 1},
        {Ease::EaseOutCubic, 0, 0.875f, 1},
        {Ease::EaseInOutCubic, 0, 0.5f, 1},
        {Ease::EaseInQuart, 0, 0.0625f, 1},
        {Ease::EaseOutQuart, 0, 0.9375f, 1},
        {Ease::EaseInOutQuart, 0, 0.5f, 1},
        {Ease::EaseInQuint, 0, 0.03125f, 1},
        {Ease::EaseOutQuint, 0, 0.96875f, 1},
        {Ease::EaseInOutQuint, 0, 0.5f, 1},
        {Ease::EaseInSine, 0, 0.29289322f, 1},
        {Ease::EaseOutSine, 0, 0.70710677f, 1},
        {Ease::EaseInOutSine, 0, 0.5f, 1},
        {Ease::EaseInExpo, expoFloor, 0.03125f, 1},
        {Ease::EaseOutExpo, 0, 0.96875f, 1 - expoFloor},
        {Ease::EaseInOutExpo, expoFloor / 2, 0.5f, 1 - expoFloor / 2},
        {Ease::EaseInCirc, 0, 0.13397460f, 1},
        {Ease::EaseOutCirc, 0, 0.86602540f, 1},
        {Ease::EaseInOutCirc, 0, 0.5f, 1},
        {Ease::Linear, 0, 0.5f, 1},
        {Ease::Spring, 0, 1.0510f, 1},
        {Ease::EaseInBounce, 0, 0.234375f, 1},
        {Ease::EaseOutBounce, 0, 0.765625f, 1},
        {Ease::EaseInOutBounce, 0, 0.5f, 1},
        {Ease::EaseInBack, 0, -0.0876975f, 1},
        {Ease::EaseOutBack, 0, 1.0876975f, 1},
        {Ease::EaseInOutBack, 0, 0.5f, 1},
        {Ease::EaseInElastic, 0, -0.015625f, 1},
        {Ease::EaseOutElastic, 0, 1.015625f, 1},
        {Ease::EaseInOutElastic, 0, 0.5f, 1},
    };
    // Ties the table to the enum: a curve added there fails here until it has a row.
    ASSERT_EQ(std::size(cases), static_cast<std::size_t>(EasingFunction::kEaseCount));
    for (const auto& c : cases) {
        const int kind = static_cast<int>(c.ease);
        EasingFunction::Function f = EasingFunction::GetEasingFunction(c.ease);
        // Has to be an ASSERT, because the next lines call through the pointer.
        ASSERT_NE(f, nullptr) << kind;
        EXPECT_NEAR(f(0, 1, 0), c.atStart, 1e-6f) << kind;
        // The midpoint is held less tightly than the ends because the spring's value is given to
        // four decimals only.
        EXPECT_NEAR(f(0, 1, 0.5f), c.atMiddle, 1e-4f) << kind;
        EXPECT_NEAR(f(0, 1, 1), c.atEnd, 1e-6f) << kind;
    }
}

TEST(EasingFunction, SpecialValues) {
    // The 32 curves are numbered from 0, so 32 and -1 are the nearest values outside the range.
    // Callers must expect null for them.
    EXPECT_EQ(EasingFunction::GetEasingFunction(static_cast<Ease>(32)), nullptr);
    EXPECT_EQ(EasingFunction::GetEasingFunction(static_cast<Ease>(-1)), nullptr);
    EXPECT_EQ(EasingFunction::GetEasingFunction(Ease::Linear), &EasingFunction::Linear);
    // Linear clamps its value to 0 and 1, so 1.5 gives the end. The quadratic curve below does
    // not: 10 * 1.5 * 1.5 = 22.5.
    EXPECT_FLOAT_EQ(EasingFunction::Linear(0, 10, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(EasingFunction::Linear(0, 10, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(EasingFunction::EaseInQuad(0, 10, 1.5f), 22.5f);  // the others extrapolate
    EXPECT_FLOAT_EQ(EasingFunction::Spring(0, 1, 2), 1.0f);
    EXPECT_FLOAT_EQ(EasingFunction::EaseInBounce(0, 1, 0.25f), 0.02734375f);
    // Compared exactly: at 0 and 1 the elastic curve must give the start and end values
    // themselves, with no rounding left over from the sine.
    EXPECT_EQ(EasingFunction::EaseOutElastic(3, 7, 0), 3.0f);
    EXPECT_EQ(EasingFunction::EaseOutElastic(3, 7, 1), 7.0f);
    EXPECT_FLOAT_EQ(EasingFunction::EaseInQuad(10, 0, 0.5f), 7.5f);  // a descending pair mirrors the curve
}

TEST(TweenTiming, TheUnsetEaseIsTheLibrarysDefaultAndTheTimeModeIsRealTime) {
    // There is no fixture here, so the test resets the engine itself before and after.
    engine::Engine::Reset();
    engine::GameObject* object = engine::GameObject::Create("Dot");
    // Just the time and the delay are given. The ease and the time mode are left to their
    // defaults, which the next checks read back.
    auto made = effects::Timed(tween::ScaleTo(object->transform(), 2.0f, 1.0f), {1.0f, 0.5f});
    EXPECT_EQ(made->ease(), tween::kDefaultEase);
    EXPECT_TRUE(made->isUnscaled());
    EXPECT_FLOAT_EQ(made->delay(), 0.5f);
    // The ease is passed as a plain number and arrives as the tween library's own ease, while
    // false switches to scaled time.
    made = effects::Timed(tween::ScaleTo(object->transform(), 2.0f, 1.0f), {1.0f, 0.0f, 27, false});
    EXPECT_EQ(made->ease(), tween::Ease::OutBack);
    EXPECT_FALSE(made->isUnscaled());
    // Kills the tweens while the object they act on still exists, before the engine is reset.
    tween::TweenManager::KillAll();
    engine::Engine::Reset();
}

}  // namespace
