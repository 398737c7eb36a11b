#pragma once
// Shared set-up of the tip, pop-up and coin-flight tests: a clean engine with the bus, a player record with sound
// on, the sound and music players, a recorder of what is reported to the screen and of when bus events arrive
// (real seconds), and a fixed frame.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/player/UserModel.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "slots/scene/GamePlayControllers.h"
#include "tests/app/BusEvents.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/MusicManager.h"

namespace tipstest {

constexpr float kFrame = 1.0f / 45.0f;

class TipsFixture : public ::testing::Test, public engine::IScreenListener {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        tween::TweenManager::KillAll();
        engine::GameObject::Create("Bus")->AddComponent<Dispatcher>();
        engine::Engine::Step(kFrame);
        Dispatcher::Reset();
        engine::ScreenListener::Install(this);
        user = std::make_shared<UserModel>();
        user->IsSound = true;
        user->IsMusic = true;
        UserModel::instance = user;
        GamePlayControllers::IsGameVertical = false;
        engine::GameObject* sound = engine::GameObject::Create("Sound");
        soundSource = sound->AddComponent<audio::AudioSource>();
        sound->AddComponent<AudioManager>()->Source = soundSource;
        engine::GameObject* music = engine::GameObject::Create("Music");
        musicSource = music->AddComponent<audio::AudioSource>();
        music->AddComponent<MusicManager>()->Source = musicSource;
        Frames(1);
    }
    void TearDown() override {
        engine::ScreenListener::Uninstall(this);
        tween::TweenManager::KillAll();
        engine::Time::SetTimeScale(1.0f);
        Dispatcher::Reset();
        engine::Engine::Reset();
        UserModel::instance = nullptr;
        GamePlayControllers::IsGameVertical = false;
    }

    void Shown(std::string_view where, std::string_view text) override {
        shown.emplace_back(std::string(where), std::string(text));
        shownAt.push_back(engine::Time::unscaledTime());
    }
    void Closed(std::string_view name) override { closed.emplace_back(name); }

    // The texts reported at `where`, in order.
    std::vector<std::string> ShownAt(std::string_view where) const {
        std::vector<std::string> texts;
        for (const auto& [w, text] : shown)
            if (w == where) texts.push_back(text);
        return texts;
    }

    // Records the arrival times of `name` from now on.
    void Watch(const std::string& name) { bus.Watch(name); }
    std::vector<float> TimesOf(const std::string& name) const { return bus.TimesOf(name); }

    static float Now() { return engine::Time::unscaledTime(); }
    static void Frames(int count) { engine::Engine::StepFrames(count, kFrame); }
    // Steps frames until `seconds` of real time have passed.
    static void RunFor(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f))); }
    static float Y(const engine::GameObject* object) { return object->transform()->localPosition().y; }

    std::shared_ptr<UserModel> user;
    audio::AudioSource* soundSource = nullptr;
    audio::AudioSource* musicSource = nullptr;
    std::vector<std::pair<std::string, std::string>> shown;
    std::vector<float> shownAt;
    std::vector<std::string> closed;
    BusEvents bus;
};

}  // namespace tipstest
