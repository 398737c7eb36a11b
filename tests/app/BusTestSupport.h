#pragma once
// Shared set-up for the bus and logging tests: the logging switches, a fixed clock and a capture of the engine log.

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/log/ILogContext.h"
#include "app/log/IUserLogCollector.h"
#include "app/services/AppServices.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/objects/GameObject.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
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
    // The logging switches are the fixture's; the clock is FixedTime(); a user id and a serializer text only when
    // a test sets them.
    class CaptureContext : public ILogContext {
    public:
        explicit CaptureContext(LogCapture& capture) : capture_(capture) {}
        bool IsDebugLog() const override { return capture_.debugLog; }
        bool IsUpload() const override { return capture_.upload; }
        std::string UserId() const override { return userId.value_or(ILogContext::UserId()); }
        std::optional<std::string> Serialize(const AppUtilities::ILogObject&) const override { return serialized; }
        std::tm LocalTime() const override { return FixedTime(); }
        std::optional<std::string> userId;
        std::optional<std::string> serialized;

    private:
        LogCapture& capture_;
    };
    // The user-log sink keeps the lines in `sink`.
    class CaptureSink : public IUserLogCollector {
    public:
        explicit CaptureSink(LogCapture& capture) : capture_(capture) {}
        void Action_UserLog(const std::string& line) override { capture_.sink.push_back(line); }

    private:
        LogCapture& capture_;
    };

    void SetUp() override {
        AppServices::ResetAll();
        ServiceSlot<ILogContext>::Install(&context);
        ServiceSlot<IUserLogCollector>::Install(&userLog);
        engine::Debug::SetListener([this](engine::LogType type, std::string_view text) {
            engineLines.push_back({type, std::string(text)});
        });
    }

    void TearDown() override {
        AppServices::ResetAll();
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
    CaptureContext context{*this};
    CaptureSink userLog{*this};
};

}  // namespace bustest
