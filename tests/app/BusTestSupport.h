#pragma once
// Shared set-up for the bus and logging tests: the logging switches, a fixed clock and a capture of the engine log.

#include "app/log/Debugger.h"
#include "app/bus/Dispatcher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace bustest {

struct EngineLine {
    engine::LogType type;
    std::string text;
};

// 7 March 2024, 13:05:09 local time.
inline std::tm FixedTime() {
    std::tm time{};
    time.tm_year = 124;
    time.tm_mon = 2;
    time.tm_mday = 7;
    time.tm_hour = 13;
    time.tm_min = 5;
    time.tm_sec = 9;
    return time;
}

inline const std::string kWarnPrefix = "#### 3/7/2024 1:05:09 PM   0  ";

// A first scene object carrying the bus component, driven by the frame loop at 45 frames per second.
class BusScene {
public:
    BusScene() {
        engine::Engine::Reset();
        engine::GameObject::Create("Bus")->AddComponent<Dispatcher>();
    }
    ~BusScene() { engine::Engine::Reset(); }
    BusScene(const BusScene&) = delete;
    BusScene& operator=(const BusScene&) = delete;

    void Frame() { engine::Engine::Step(1.0f / 45.0f); }
};

class LogCapture : public ::testing::Test {
protected:
    void SetUp() override {
        using AppUtilities::Debugger;
        Debugger::IsDebugLogProvider = [this] { return debugLog; };
        Debugger::IsUploadProvider = [this] { return upload; };
        Debugger::LocalTimeProvider = [] { return FixedTime(); };
        Debugger::UserIdProvider = nullptr;
        Debugger::SerializerProvider = nullptr;
        Debugger::Action_UserLog = [this](const std::string& line) { sink.push_back(line); };
        engine::Debug::SetListener(
            [this](engine::LogType type, std::string_view text) { engineLines.push_back({type, std::string(text)}); });
    }

    void TearDown() override {
        using AppUtilities::Debugger;
        Debugger::IsDebugLogProvider = nullptr;
        Debugger::IsUploadProvider = nullptr;
        Debugger::LocalTimeProvider = nullptr;
        Debugger::UserIdProvider = nullptr;
        Debugger::SerializerProvider = nullptr;
        Debugger::Action_UserLog = nullptr;
        engine::Debug::SetListener(nullptr);
    }

    // Warnings written to the engine log, without the time and user-id prefix.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> result;
        for (const auto& line : engineLines) {
            if (line.type != engine::LogType::Warning) continue;
            const bool prefixed = line.text.rfind(kWarnPrefix, 0) == 0;
            result.push_back(prefixed ? line.text.substr(kWarnPrefix.size()) : "unprefixed: " + line.text);
        }
        return result;
    }

    bool debugLog = true;
    bool upload = false;
    std::vector<std::string> sink;
    std::vector<EngineLine> engineLines;
};

}  // namespace bustest
