#pragma once
// A clean frame loop and tween set for every test, and a float tween over a plain variable.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"
#include "tests/tween/CleanFrameLoopTest.h"

namespace tween_test {

constexpr float kFrame = 1.0f / 45.0f;

class TweenTest : public CleanFrameLoopTest {
protected:
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        CleanFrameLoopTest::TearDown();
    }

    static std::shared_ptr<tween::ValueTween<float>> FloatTo(float& value, float end, float duration) {
        return tween::TweenManager::Create<tween::ValueTween<float>>(
            [&value]() -> std::optional<float> { return value; },
            [&value](const float& v) {
                value = v;
                return true;
            },
            end, duration);
    }
};

}  // namespace tween_test
