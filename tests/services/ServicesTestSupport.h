#pragma once
// Shared set-up of the platform-service tests: a clean engine with the bus, a private data folder, a fresh
// player record and configuration, the stand-in SDKs made anew, the engine's warnings collected, and a device
// whose clock the test sets. Frames are 1/45 s.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/config/ConfigSettingModel.h"
#include "app/player/UserModel.h"
#include "app/services/AppServices.h"
#include "app/services/IClientState.h"
#include "app/services/IDevice.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/ads/AdsSdk.h"
#include "platform/android/AndroidBridge.h"
#include "platform/attribution/AttributionSdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/notifications/NotificationCenter.h"
#include "tests/net/ClientScreenTest.h"

namespace servicestest {

constexpr float kFrame = 1.0f / 45.0f;

// A device with a settable clock and system description.
class TestDevice : public IDevice {
public:
    std::string OperatingSystem() const override { return operatingSystem; }
    std::string DeviceModel() const override { return "Pixel Test"; }
    std::string DeviceType() const override { return "Handheld"; }
    LocalDateTime LocalNow() const override { return now; }
    std::int64_t UtcNowTicks() const override { return utcNowTicks.value_or(IDevice::UtcNowTicks()); }

    std::string operatingSystem = "Android OS 13 / API-33";
    LocalDateTime now = LocalDateTime::FromParts(2026, 3, 10, 12, 0, 0);
    // The UTC clock; the system's unless a test sets it.
    std::optional<std::int64_t> utcNowTicks;
};

// The facade's lines reach the engine log (debug logging as the facade reads it), where the tests read them.
class LoggingClientState : public IClientState {
public:
    bool IsDebugLog() const override { return true; }
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumora-services-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        engine::Engine::Reset();
        engine::GameObject::Create("Bus")->AddComponent<Dispatcher>();
        engine::Engine::Step(kFrame);
        Dispatcher::Reset();
        engine::Application::SetPersistentDataPath(folder.string());
        ResetStatics();
        ServiceSlot<IDevice>::Install(&device);
        ServiceSlot<IClientState>::Install(&clientState);
        UserModel::instance = std::make_shared<UserModel>();
        user().UserID = "u-100";
        user().DeviceID = "device-7";
        user().Country = "NZ";
        user().LaunchCount = 1;
        engine::Debug::SetListener([this](engine::LogType type, std::string_view text) {
            if (type != engine::LogType::Log) warnings.emplace_back(text);
        });
        root = engine::GameObject::Create("Services");
    }

    void TearDown() override {
        engine::Engine::Reset();
        Dispatcher::Reset();
        engine::Debug::SetListener({});
        ResetStatics();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    static void ResetStatics() {
        ResetClientStatics();
        ConfigSettingModel::IsInterstitialBan = false;
        attribution::AttributionSdk::Install(nullptr);
        notifications::NotificationCenter::Install(nullptr);
        android::AndroidBridge::Install(nullptr);
    }

    // Makes the configuration from the inner XML of a ConfigSetting element.
    static void Configure(const std::string& inner) {
        ConfigSettingModel::instance = ConfigSettingModel::Parse(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ConfigSetting>" + inner + "</ConfigSetting>", "test");
        ASSERT_NE(ConfigSettingModel::instance, nullptr);
    }

    static UserModel& user() { return *UserModel::instance; }
    static void Frames(int count) { engine::Engine::StepFrames(count, kFrame); }
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 45.0f + 0.5f)); }

    bool Warned(const std::string& text) const {
        return std::any_of(warnings.begin(), warnings.end(),
                           [&text](const std::string& w) { return w.find(text) != std::string::npos; });
    }

    std::filesystem::path folder;
    std::vector<std::string> warnings;
    TestDevice device;
    LoggingClientState clientState;
    engine::GameObject* root = nullptr;
};

}  // namespace servicestest
