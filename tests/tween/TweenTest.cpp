#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"
#include "tests/tween/TweenFixture.h"

namespace {

using tween_test::kFrame;
using tween_test::TweenTest;

struct EaseCase {
    tween::Ease ease;
    float middle;  // the value at t = 0.5
};

// Every ease by its stored number, with its value half way.
constexpr EaseCase kEases[] = {
    {tween::Ease::Unset, 0.75f},          {tween::Ease::Linear, 0.5f},       {tween::Ease::InSine, 0.2928932f},
    {tween::Ease::OutSine, 0.7071068f},   {tween::Ease::InOutSine, 0.5f},    {tween::Ease::InQuad, 0.25f},
    {tween::Ease::OutQuad, 0.75f},        {tween::Ease::InOutQuad, 0.5f},    {tween::Ease::InCubic, 0.125f},
    {tween::Ease::OutCubic, 0.875f},      {tween::Ease::InOutCubic, 0.5f},   {tween::Ease::InQuart, 0.0625f},
    {tween::Ease::OutQuart, 0.9375f},     {tween::Ease::InOutQuart, 0.5f},   {tween::Ease::InQuint, 0.03125f},
    {tween::Ease::OutQuint, 0.96875f},    {tween::Ease::InOutQuint, 0.5f},   {tween::Ease::InExpo, 0.03125f},
    {tween::Ease::OutExpo, 0.96875f},     {tween::Ease::InOutExpo, 0.5f},    {tween::Ease::InCirc, 0.1339746f},
    {tween::Ease::OutCirc, 0.8660254f},   {tween::Ease::InOutCirc, 0.5f},    {tween::Ease::InElastic, -0.015625f},
    {tween::Ease::OutElastic, 1.015625f}, {tween::Ease::InOutElastic, 0.5f}, {tween::Ease::InBack, -0.0876975f},
    {tween::Ease::OutBack, 1.0876975f},   {tween::Ease::InOutBack, 0.5f},    {tween::Ease::InBounce, 0.234375f},
    {tween::Ease::OutBounce, 0.765625f},  {tween::Ease::InOutBounce, 0.5f},  {tween::Ease::Flash, 0.5f},
    {tween::Ease::InFlash, 0.75f},        {tween::Ease::OutFlash, 0.25f},    {tween::Ease::InOutFlash, 0.5f},
};

TEST(TweenEase, EveryCurveKeepsItsEndsAndPassesItsMiddle) {
    static_assert(std::size(kEases) == tween::kEaseCount);
    for (int code = 0; code < tween::kEaseCount; ++code) {
        const EaseCase& c = kEases[code];
        SCOPED_TRACE(code);
        EXPECT_EQ(static_cast<int>(c.ease), code);  // the stored numbering
        EXPECT_EQ(tween::EaseFromCode(code), c.ease);
        EXPECT_NEAR(tween::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(tween::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(tween::Evaluate(c.ease, 0.5f), c.middle, 1e-5f);
    }
    EXPECT_EQ(tween::EaseFromCode(36), tween::kDefaultEase);  // unknown stored numbers fall back
    EXPECT_EQ(tween::EaseFromCode(-1), tween::kDefaultEase);
}

TEST_F(TweenTest, DelayTakesTheStartValueWhenItEnds) {
    float value = 0.0f;
    auto t = FloatTo(value, 10.0f, 0.5f);
    t->SetEase(tween::Ease::Linear).SetDelay(0.2f);
    engine::Engine::StepFrames(9, 0.02f);  // 0.18 s: still waiting
    EXPECT_EQ(value, 0.0f);
    value = 4.0f;                          // changed during the delay: the tween starts from here
    engine::Engine::StepFrames(6, 0.02f);  // 0.30 s: 0.1 s into the animation
    EXPECT_NEAR(value, 4.0f + 6.0f * 0.2f, 1e-3f);
    engine::Engine::StepFrames(30, 0.02f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(t->IsComplete());
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    float restart = 0.0f, yoyo = 0.0f, endless = 0.0f;
    int restartDone = 0, yoyoDone = 0, endlessDone = 0;
    FloatTo(restart, 1.0f, 0.5f)->SetEase(tween::Ease::Linear).SetLoops(2).OnComplete([&] { ++restartDone; });
    FloatTo(yoyo, 1.0f, 0.5f)->SetEase(tween::Ease::Linear).SetLoops(2, tween::LoopType::Yoyo).OnComplete([&] {
        ++yoyoDone;
    });
    auto forever = FloatTo(endless, 1.0f, 0.5f);
    forever->SetEase(tween::Ease::Linear).SetLoops(-1, tween::LoopType::Yoyo).OnComplete([&] { ++endlessDone; });

    engine::Engine::StepFrames(30, 0.025f);  // 0.75 s: a quarter into the second loop
    EXPECT_NEAR(restart, 0.5f, 1e-3f);       // started again from the start value
    EXPECT_NEAR(yoyo, 0.5f, 1e-3f);          // on its way back
    engine::Engine::StepFrames(20, 0.025f);  // 1.25 s
    EXPECT_EQ(restart, 1.0f);
    EXPECT_EQ(yoyo, 0.0f);  // two yoyo loops end where they began
    EXPECT_EQ(restartDone, 1);
    EXPECT_EQ(yoyoDone, 1);
    EXPECT_NEAR(endless, 0.5f, 1e-3f);  // third loop, going out again
    EXPECT_TRUE(forever->IsActive());

    EXPECT_EQ(tween::TweenManager::KillAll(true), 1);  // an endless tween is only stopped
    EXPECT_EQ(endlessDone, 0);
    EXPECT_NEAR(endless, 0.5f, 1e-3f);
}

TEST_F(TweenTest, GameTimeAndRealTime) {
    float scaled = 0.0f, unscaled = 0.0f;
    FloatTo(scaled, 1.0f, 1.0f)->SetEase(tween::Ease::Linear);
    FloatTo(unscaled, 1.0f, 1.0f)->SetEase(tween::Ease::Linear).SetUpdate(true);
    engine::Engine::StepFrames(9, kFrame);
    EXPECT_NEAR(scaled, 9 * kFrame, 1e-4f);
    EXPECT_NEAR(unscaled, 9 * kFrame, 1e-4f);

    engine::Time::SetTimeScale(0.0f);
    engine::Engine::StepFrames(9, kFrame);
    EXPECT_NEAR(scaled, 9 * kFrame, 1e-4f);  // the game clock is stopped
    EXPECT_NEAR(unscaled, 18 * kFrame, 1e-4f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, CompletionAndKills) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    int aDone = 0, bDone = 0, cDone = 0;
    auto ta = FloatTo(a, 10.0f, 0.5f);
    ta->SetEase(tween::Ease::Linear).OnComplete([&] { ++aDone; });
    auto tb = FloatTo(b, 10.0f, 0.5f);
    tb->OnComplete([&] { ++bDone; });
    auto tc = FloatTo(c, 10.0f, 0.5f);
    tc->OnComplete([&] { ++cDone; });

    engine::Engine::StepFrames(5, kFrame);
    const float bAtKill = b;
    tb->Kill();      // stops where it is, no callback
    tc->Kill(true);  // jumps to the end, with the callback
    EXPECT_EQ(c, 10.0f);
    EXPECT_EQ(cDone, 1);

    engine::Engine::StepFrames(40, kFrame);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(aDone, 1);
    EXPECT_TRUE(ta->IsComplete());
    EXPECT_EQ(b, bAtKill);
    EXPECT_EQ(bDone, 0);
    EXPECT_FALSE(tb->IsActive());
    EXPECT_EQ(tween::TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetAndChaining) {
    float a = 0.0f, b = 0.0f, next = 0.0f;
    int target = 0;
    FloatTo(a, 1.0f, 1.0f)->SetTarget(&target);
    FloatTo(b, 1.0f, 1.0f)->SetTarget(&target);
    auto other = FloatTo(next, 1.0f, 0.1f);
    float chained = 0.0f;
    other->SetEase(tween::Ease::Linear).OnComplete([&] {
        FloatTo(chained, 5.0f, kFrame)->SetEase(tween::Ease::Linear);
    });
    EXPECT_EQ(tween::TweenManager::ActiveCount(&target), 2);
    EXPECT_EQ(tween::TweenManager::Kill(&target), 2);
    EXPECT_EQ(tween::TweenManager::ActiveCount(&target), 0);

    engine::Engine::StepFrames(5, kFrame);  // the first completes on frame 5
    EXPECT_EQ(chained, 0.0f);               // a tween made during a step starts with the next one
    engine::Engine::Step(kFrame);
    EXPECT_EQ(chained, 5.0f);
    EXPECT_EQ(a, 0.0f);
}

// A completion inside the frame's step kills tweens the step has yet to reach (held by the manager alone) and starts
// one: the killed ones play no more and are let go once the step is over, the new one starts with the next frame.
TEST_F(TweenTest, ACompletionDuringTheStepKillsAndStartsTweens) {
    float first = 0.0f, later = 0.0f, last = 0.0f, started = 0.0f;
    int target = 0;
    std::weak_ptr<tween::Tween> laterHeld, lastHeld;
    FloatTo(first, 1.0f, kFrame)->SetEase(tween::Ease::Linear).OnComplete([&] {
        EXPECT_EQ(tween::TweenManager::Kill(&target), 1);
        EXPECT_EQ(tween::TweenManager::KillAll(), 1);  // `last`, and neither the finished first nor `later`
        EXPECT_FALSE(laterHeld.expired());             // still held while the step runs
        FloatTo(started, 1.0f, kFrame)->SetEase(tween::Ease::Linear);
    });
    laterHeld = FloatTo(later, 1.0f, 1.0f)->SetTarget(&target).shared_from_this();
    lastHeld = FloatTo(last, 1.0f, 1.0f)->shared_from_this();

    engine::Engine::Step(kFrame);
    EXPECT_EQ(first, 1.0f);
    EXPECT_EQ(later, 0.0f);
    EXPECT_EQ(last, 0.0f);
    EXPECT_EQ(started, 0.0f);
    EXPECT_TRUE(laterHeld.expired());
    EXPECT_TRUE(lastHeld.expired());
    EXPECT_EQ(tween::TweenManager::ActiveCount(), 1);

    engine::Engine::Step(kFrame);
    EXPECT_EQ(started, 1.0f);
    EXPECT_EQ(tween::TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, ScaleOfATransformEndsWithItsObject) {
    engine::GameObject* object = engine::GameObject::Create("Panel");
    engine::Transform* transform = object->transform();
    bool completed = false;
    auto scale = tween::ScaleTo(transform, 2.0f, 1.0f);
    scale->SetEase(tween::Ease::Linear).OnComplete([&] { completed = true; });
    EXPECT_EQ(scale->target(), transform);
    engine::Engine::StepFrames(9, kFrame);
    EXPECT_NEAR(transform->localScale().x, 1.0f + 9 * kFrame, 1e-4f);
    EXPECT_EQ(transform->localScale().x, transform->localScale().z);

    engine::Object::Destroy(object);
    engine::Engine::StepFrames(60, kFrame);
    EXPECT_FALSE(scale->IsActive());
    EXPECT_FALSE(completed);
}

}  // namespace
