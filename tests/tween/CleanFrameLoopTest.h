#pragma once
// A clean frame loop for every test: the engine reset and no tween left running, before the test and after it.

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"

class CleanFrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        tween::TweenManager::KillAll();
    }
    void TearDown() override {
        tween::TweenManager::KillAll();
        engine::Engine::Reset();
    }
};
