/*
 * Runs tweens on the transforms, rects, graphics and canvas groups of engine objects and checks
 * the values part way and at the end. Each test creates its objects, starts the tweens, then
 * advances the engine by hand, since a tween moves only as frames are stepped. Most midpoint
 * checks use tweens set to linear ease, where elapsed time over duration gives the expected value
 * directly. The fixture resets the engine and kills leftover tweens around each test, so the
 * counts taken from the manager start at zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "tests/tween/TweenFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using tween_test::TweenTest;

// Two steps are half of a 0.2 s tween and four fill it. The end checks run at least a fifth step,
// so rounding in the summed time can't leave a tween just short of its end.
constexpr float kStep = 0.05f;

// The three checks are non-fatal, so one call can report several wrong axes. A failure names the
// line in this helper and not the caller's.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Runs six tweens on one object at once, then replaces two of the finished values with new tweens.
// The parent stands off the origin so that local and world positions differ.
TEST_F(TweenTest, MovesScalesAndSizesReachTheirEnds) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetLocalPosition(Vector3(100.0f, 0.0f, 0.0f));
    engine::GameObject* panel = engine::GameObject::Create("Panel", parent);
    auto* rect = panel->AddComponent<engine::RectTransform>();
    engine::Transform* t = panel->transform();

    // The X and Y moves share one transform, so each has to write its own axis and keep the other
    // as it finds it. Writing back a whole stored position would undo the other tween.
    tween::LocalMoveXTo(t, 5.0f, 0.2f)->SetEase(tween::Ease::Linear);
    tween::LocalMoveYTo(t, -7.0f, 0.2f)->SetEase(tween::Ease::Linear);
    // The scale and size tweens keep the default ease, so their values are checked only at the end
    // and not half way.
    tween::ScaleXTo(t, 2.0f, 0.2f);
    tween::ScaleYTo(t, 3.0f, 0.2f);
    tween::AnchorPosYTo(rect, 40.0f, 0.2f)->SetEase(tween::Ease::Linear);
    tween::SizeDeltaTo(rect, Vector2(300.0f, 50.0f), 0.2f);
    // 0.1 s of 0.2 s at linear ease is half way: x is 5 * 0.5 = 2.5, y is -7 * 0.5 = -3.5 and the
    // anchor is 40 * 0.5 = 20.
    engine::Engine::StepFrames(2, kStep);
    EXPECT_NEAR(t->localPosition().x, 2.5f, 1e-4f);  // both single-axis moves run side by side
    EXPECT_NEAR(t->localPosition().y, -3.5f, 1e-4f);
    EXPECT_NEAR(rect->anchoredPosition.y, 20.0f, 1e-4f);
    engine::Engine::StepFrames(3, kStep);
    ExpectNear(t->localPosition(), Vector3(5.0f, -7.0f, 0.0f));
    ExpectNear(t->localScale(), Vector3(2.0f, 3.0f, 1.0f));
    // Exact comparison: a finished tween has to land on its end value itself, not on an
    // interpolated one close to it. The anchor's x stays 0 because only y was tweened.
    EXPECT_EQ(rect->anchoredPosition, Vector2(0.0f, 40.0f));
    EXPECT_EQ(rect->sizeDelta, Vector2(300.0f, 50.0f));

    tween::MoveTo(t, Vector3(0.0f, 0.0f, 0.0f), 0.1f);  // world: the parent sits at x 100
    tween::AnchorPosTo(rect, Vector2(1.0f, 2.0f), 0.1f);
    engine::Engine::StepFrames(3, kStep);
    ExpectNear(t->position(), Vector3(0.0f, 0.0f, 0.0f));
    // The parent is neither rotated nor scaled, so world x = 100 + local x, and world 0 needs
    // local -100.
    ExpectNear(t->localPosition(), Vector3(-100.0f, 0.0f, 0.0f));
    EXPECT_EQ(rect->anchoredPosition, Vector2(1.0f, 2.0f));
}

// Checks that a fade changes alpha alone, and that a fade and a fill can run on the same image
// together.
TEST_F(TweenTest, FadesAndFillsOfImagesTextsAndGroupsKeepTheirColour) {
    engine::GameObject* object = engine::GameObject::Create("Label");
    auto* image = object->AddComponent<engine::Image>();
    image->color = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    auto* text = object->AddComponent<engine::Text>();
    auto* group = object->AddComponent<engine::CanvasGroup>();

    tween::FadeTo(image, 0.0f, 0.2f)->SetEase(tween::Ease::Linear);
    tween::FadeTo(text, 0.5f, 0.2f);
    tween::FadeTo(group, 0.25f, 0.2f);
    tween::FillAmountTo(image, 0.0f, 0.2f);
    engine::Engine::StepFrames(2, kStep);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
    // Red is compared exactly, because a fade has to carry the other channels through unchanged
    // rather than recompute them.
    EXPECT_EQ(image->color.r, 0.2f);
    engine::Engine::StepFrames(3, kStep);
    EXPECT_EQ(image->color, engine::Color(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_EQ(text->color, engine::Color(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_EQ(group->alpha(), 0.25f);
    EXPECT_EQ(image->fillAmount(), 0.0f);

    // Starts from the colour the fade left, (1, 1, 1, 0.5). One step is half of 0.1 s, so red goes
    // from 1 to 0.5 and alpha from 0.5 to 0.75.
    tween::ColorTo(text, engine::Color(0.0f, 0.0f, 0.0f, 1.0f), 0.1f)->SetEase(tween::Ease::Linear);
    engine::Engine::Step(kStep);
    EXPECT_NEAR(text->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(text->color.a, 0.75f, 1e-4f);
}

// Shows which target a tween is filed under: rect tweens count as the transform's, graphic tweens
// as the graphic's own. No frame is stepped, so whatever changes here comes from the kills.
TEST_F(TweenTest, KillingATransformStopsItsRectTweensButNotItsColours) {
    engine::GameObject* object = engine::GameObject::Create("Cell");
    auto* rect = object->AddComponent<engine::RectTransform>();
    auto* icon = object->AddComponent<engine::Image>();
    tween::AnchorPosTo(rect, Vector2(10.0f, 10.0f), 1.0f);
    tween::ScaleTo(object->transform(), 2.0f, 1.0f);
    tween::FadeTo(icon, 0.0f, 1.0f);
    EXPECT_EQ(tween::TargetOf(rect), object->transform());
    // The two are the anchor move and the scale. The fade is filed under the icon and goes on
    // running.
    EXPECT_EQ(tween::TweenManager::Kill(object->transform()), 2);
    EXPECT_EQ(tween::TweenManager::ActiveCount(icon), 1);
    // Killing with completion writes the end value at once, so alpha is 0 although no frame has
    // run.
    EXPECT_EQ(tween::TweenManager::Kill(icon, true), 1);
    EXPECT_EQ(icon->color.a, 0.0f);
    // The kill without completion left the anchor where it was, not at (10, 10).
    EXPECT_EQ(rect->anchoredPosition, Vector2(0.0f, 0.0f));
}

// Compares the default rotation, which takes the shorter arc, with the mode that turns through the
// full angle given.
TEST_F(TweenTest, RotationsGoTheShortWayOrTurnWhole) {
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    a->transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, 350.0f));
    tween::LocalRotateTo(a->transform(), Vector3(0.0f, 0.0f, 10.0f), 0.2f)->SetEase(tween::Ease::Linear);
    // -720 degrees is the same orientation as 0, so a shortest-arc rotation would not move at all.
    // In this mode the angle runs through both turns: -360 half way, -540 at three quarters.
    tween::LocalRotateTo(b->transform(), Vector3(0.0f, 0.0f, -720.0f), 0.2f, tween::RotateMode::FastBeyond360)
        ->SetEase(tween::Ease::Linear);
    engine::Engine::StepFrames(2, kStep);
    EXPECT_NEAR(a->transform()->localEulerAngles().z, 0.0f, 1e-2f);  // 350 -> 360, not back through 180
    EXPECT_NEAR(b->transform()->localEulerAngles().z, 0.0f, 1e-2f);  // one whole turn so far
    engine::Engine::Step(kStep);
    // Three quarters of the 20 degree arc from 350 is 365, which reads as 5.
    EXPECT_NEAR(a->transform()->localEulerAngles().z, 5.0f, 1e-2f);
    EXPECT_NEAR(b->transform()->localEulerAngles().z, 360.0f - 180.0f, 1e-2f);  // -540: half a turn past
}

// Follows a jump, a punch and two shakes through their motion and then checks where each one
// rests. The jump ends at its target, while the punch and the shakes return to their start.
TEST_F(TweenTest, JumpsPunchesAndShakesComeBackToWhereTheyEnd) {
    // A fixed seed makes the shakes draw the same random values on each run, so the checks below
    // don't vary.
    engine::Random::InitState(7);
    engine::GameObject* jumper = engine::GameObject::Create("Jumper");
    engine::GameObject* puncher = engine::GameObject::Create("Puncher");
    engine::GameObject* shaker = engine::GameObject::Create("Shaker");
    shaker->transform()->SetLocalPosition(Vector3(3.0f, 4.0f, 0.0f));

    tween::LocalJumpTo(jumper->transform(), Vector3(10.0f, 0.0f, 0.0f), 5.0f, 1, 0.2f)->SetEase(tween::Ease::Linear);
    tween::PunchRotation(puncher->transform(), Vector3(0.0f, 0.0f, 30.0f), 0.2f, 10, 1.0f);
    // The rotation shake and the position shake run on one transform at the same time, and each
    // must leave the other's part alone.
    tween::ShakeRotation(shaker->transform(), 1.0f, Vector3(0.0f, 0.0f, 10.0f));
    tween::ShakePosition(shaker->transform(), 1.0f, Vector3(2.0f, 2.0f, 0.0f), 10, 90.0f, true);
    engine::Engine::StepFrames(2, kStep);
    EXPECT_NEAR(jumper->transform()->localPosition().y, 5.0f, 1e-3f);  // the top of the hop, half way
    EXPECT_NEAR(jumper->transform()->localPosition().x, 5.0f, 1e-3f);
    const Vector3 shaken = shaker->transform()->localPosition();
    // The offset on x is bounded by the strength of 2 around the start value 3, so x stays within
    // 1 to 5.
    EXPECT_LE(std::fabs(shaken.x - 3.0f), 2.0f);
    EXPECT_NE(shaken, Vector3(3.0f, 4.0f, 0.0f));

    bool punchMoved = false;
    // Samples the punch over its second half, four steps of 0.025 s from 0.1 s to 0.2 s. It swings
    // through zero, so a single sample could fall on the rest angle.
    for (int i = 0; i < 4; ++i) {
        engine::Engine::Step(kStep / 2);
        const float z = puncher->transform()->localEulerAngles().z;
        // Euler angles read from 0 to 360, so a small negative swing shows up just under 360. The
        // test accepts more than half a degree away from rest on either side.
        punchMoved = punchMoved || (z > 0.5f && z < 359.5f);
    }
    EXPECT_TRUE(punchMoved);
    // Brings the total to 1.2 s, past the 1 s shakes.
    engine::Engine::StepFrames(20, kStep);
    ExpectNear(jumper->transform()->localPosition(), Vector3(10.0f, 0.0f, 0.0f));
    // Rest may read as just above 0 or just below 360. Adding 180 and wrapping puts both next to
    // 180: 359.9999 becomes 179.9999.
    EXPECT_NEAR(std::fmod(puncher->transform()->localEulerAngles().z + 180.0f, 360.0f), 180.0f, 1e-3f);
    ExpectNear(shaker->transform()->localPosition(), Vector3(3.0f, 4.0f, 0.0f));
    EXPECT_NEAR(std::fmod(shaker->transform()->localEulerAngles().z + 180.0f, 360.0f), 180.0f, 1e-3f);
    EXPECT_EQ(tween::TweenManager::ActiveCount(), 0);
}

// A tween made on a null object has to be accepted and dropped without its completion callback.
TEST_F(TweenTest, ATweenOfAMissingObjectEndsQuietly) {
    bool done = false;
    // FadeTo is overloaded, and a bare nullptr would not say which overload is meant.
    tween::FadeTo(static_cast<engine::Image*>(nullptr), 0.0f, 0.1f)->OnComplete([&] { done = true; });
    tween::AnchorPosTo(nullptr, Vector2(1.0f, 1.0f), 0.1f);
    // One step is half of the 0.1 s duration, so a count of zero means the tweens were dropped
    // early and did not simply run out.
    engine::Engine::Step(kStep);
    EXPECT_EQ(tween::TweenManager::ActiveCount(), 0);
    EXPECT_FALSE(done);
}

}  // namespace
