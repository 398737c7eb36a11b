#pragma once
// Shared set-up of the tests of a screen part that reads the client's state (the top bar, the machine's bottom
// bar): a clean engine with the bus, a fresh player record and configuration, the game-server client's state
// emptied, the test's screen listener installed, an empty zone reply for the test to fill, and frames of
// 1 / FramesPerSecond s. A fixture adds what its part needs in ResetStatics (run before and after each test) and
// in its own SetUp after this one's.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/config/ConfigSettingModel.h"
#include "app/player/UserModel.h"
#include "app/services/AppServices.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/ads/AdsSdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"

// The client's shared static state as a fresh start has it: no services, no game-server client state, no player
// record, an empty configuration and no ads SDK.
inline void ResetClientStatics() {
    AppServices::ResetAll();
    ClientBase::ResetAll();
    ClientGameSlot::Instance = nullptr;
    UserModel::instance = nullptr;
    ConfigSettingModel::instance = std::make_shared<ConfigSetting>();
    ads::AdsSdk::Install(nullptr);
}

template <int FramesPerSecond>
class ClientScreenTest : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / FramesPerSecond;

    void SetUp() override {
        engine::Engine::Reset();
        tween::TweenManager::KillAll();
        ResetAll();
        engine::GameObject::Create("Bus")->AddComponent<Dispatcher>();
        engine::Engine::Step(Frame);
        Dispatcher::Reset();
        engine::ScreenListener::Install(&Listener());
        UserModel::instance = std::make_shared<UserModel>();
        zone = std::make_shared<ProtoMessage::JoinZoneResp>();
    }

    void TearDown() override {
        engine::ScreenListener::Uninstall(&Listener());
        tween::TweenManager::KillAll();
        engine::Engine::Reset();
        Dispatcher::Reset();
        ResetAll();
    }

    // The listener that keeps what the part showed.
    virtual engine::IScreenListener& Listener() = 0;
    // The fixture's own static state, reset before and after each test.
    virtual void ResetStatics() {}

    static void Frames(int count) { engine::Engine::StepFrames(count, Frame); }
    static void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / Frame))); }

    static void Raise(const char* name, std::shared_ptr<IEventData> data = nullptr) {
        Dispatcher::Dispatch(name, std::move(data));
        Frames(1);
    }

    std::shared_ptr<ProtoMessage::JoinZoneResp> zone;

private:
    void ResetAll() {
        ResetClientStatics();
        ResetStatics();
    }
};
