#pragma once
// Shared fixture of the engine tests: a clean engine per test and the log lines it wrote.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/core/Log.h"

namespace engine_test {

constexpr float kFrame = 1.0f / 45.0f;

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Debug::SetListener([this](engine::LogType type, std::string_view line) {
            if (type != engine::LogType::Log) problems.emplace_back(line);
        });
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Debug::SetListener({});
    }

    static void Frames(int count) { engine::Engine::StepFrames(count, kFrame); }

    // Warnings and errors logged during the test.
    std::vector<std::string> problems;
};

}  // namespace engine_test
