/*
 * Gives each sound test a freshly reset engine, a bus object, a player with sound and music on,
 * and an assets folder of its own holding two small clip records. The folder must be written
 * before the assets root points at it, and the earlier root is kept so that tear-down can put it
 * back. Events counted through the bus arrive as frames are stepped.
 */
#pragma once
// Shared set-up of the sound tests: a clean engine with the bus, a player record whose settings the test flips,
// a private assets folder with clip records, and a recorder of bus events.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/player/UserModel.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"

namespace soundtest {

constexpr float kFrame = 1.0f / 45.0f;

class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        previousRoot_ = engine::Resources::assetsRoot();
        // The test name and process id keep the folders of tests running in parallel apart; a
        // leftover folder of the same name is removed before use.
        root_ = std::filesystem::path(::testing::TempDir()) /
                ("sound-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        WriteClip("AudiosCommon/btn.json", 0.25f);
        WriteClip("Audios/coin.json", 0.5f);
        engine::Resources::SetAssetsRoot(root_.string());
        engine::GameObject::Create("Bus")->AddComponent<Dispatcher>();
        user = std::make_shared<UserModel>();
        user->IsSound = true;
        user->IsMusic = true;
        UserModel::instance = user;
    }
    void TearDown() override {
        // The counting handlers hold raw pointers into counts_, so the bus is reset while those
        // integers still exist.
        Dispatcher::Reset();
        engine::Engine::Reset();
        UserModel::instance = nullptr;
        engine::Resources::SetAssetsRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }

    void WriteClip(const std::string& path, float length) {
        std::filesystem::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << "{\"length\": " << length << "}";
    }

    // Counts the raises of an event from now on.
    int& Count(const std::string& eventName) {
        // Each counter is its own heap object, so the returned reference and the handler's pointer
        // stay valid when a later call makes the vector grow.
        auto& count = counts_.emplace_back(std::make_unique<int>(0));
        int* target = count.get();
        Dispatcher::Register(eventName, Dispatcher::DispatchEventHandler(target, eventName, [target](auto) {
                                 ++*target;
                                 return nullptr;
                             }));
        return *target;
    }

    static void Frames(int count, float frame = kFrame) { engine::Engine::StepFrames(count, frame); }

    std::shared_ptr<UserModel> user;

private:
    std::filesystem::path root_;
    std::string previousRoot_;
    std::vector<std::unique_ptr<int>> counts_;
};

}  // namespace soundtest
