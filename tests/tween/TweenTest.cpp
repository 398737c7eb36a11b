#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

namespace {

constexpr float kFrame = 1.0f / 45.0f;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        tween::TweenManager::KillAll();
    }
    void TearDown() override {
        tween::TweenManager::KillAll();
        engine::Engine::Reset();
    }

    // A float tween over `value`.
    std::shared_ptr<tween::ValueTween<float>> FloatTo(float& value, float end, float duration) {
        return tween::TweenManager::Create<tween::ValueTween<float>>(
            [&value]() -> std::optional<float> { return value; },
            [&value](const float& v) {
                value = v;
                return true;
            },
            end, duration);
    }
};

TEST(TweenEase, CurvesKeepTheirEnds) {
    for (tween::Ease ease : {tween::Ease::Linear, tween::Ease::InBack, tween::Ease::OutBack}) {
        EXPECT_NEAR(tween::Evaluate(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(tween::Evaluate(ease, 1.0f), 1.0f, 1e-6f);
    }
    EXPECT_FLOAT_EQ(tween::Evaluate(tween::Ease::Linear, 0.25f), 0.25f);
    EXPECT_LT(tween::Evaluate(tween::Ease::InBack, 0.2f), 0.0f);   // pulls back first
    EXPECT_GT(tween::Evaluate(tween::Ease::OutBack, 0.8f), 1.0f);  // overshoots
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
