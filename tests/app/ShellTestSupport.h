#pragma once
// Shared set-up for the application root, navigation and loading tests: a clean engine, a private data folder,
// the first scene with the bus, the memory release scheduler and the root, and test scenes whose controllers
// count what the root asks of them. Frames are 1/45 s.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/config/ConfigSettingModel.h"
#include "app/log/Debugger.h"
#include "app/player/UserModel.h"
#include "app/scenes/BaseSceneController.h"
#include "app/scenes/LoadingControllers.h"
#include "app/scenes/MainController.h"
#include "app/scenes/TransitionControllers.h"
#include "app/scenes/UnloadAndGCManager.h"
#include "app/services/AppServices.h"
#include "app/services/IClientState.h"
#include "app/services/ILoginService.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/device/OnlineServices.h"
#include "platform/engine/device/PlayerPrefs.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/resources/AssetRelease.h"
#include "platform/engine/ui/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Input.h"

namespace shelltest {

constexpr float kFrame = 1.0f / 45.0f;

// A scene controller that counts the root's calls.
class TestScene : public BaseSceneController {
public:
    int views = 0;
    int focuses = 0;
    int backKeys = 0;
    void OnView() override {
        BaseSceneController::OnView();
        ++views;
    }
    void OnFocus() override { ++focuses; }
    void OnBackKeyPressed() override { ++backKeys; }
};

// The game-server client as the shell tests have it: debug logging on, the rest as without a client. Fixtures
// that need the client's stored replies derive from it.
class ShellClientState : public IClientState {
public:
    bool IsDebugLog() const override { return true; }
};

// A login that records what it was asked for.
class RecordingLogin : public ILoginService {
public:
    explicit RecordingLogin(std::vector<bool>& logins) : logins_(logins) {}
    void Login(bool IsToGame) override { logins_.push_back(IsToGame); }

private:
    std::vector<bool>& logins_;
};

inline void ResetShellStatics() {
    UserModel::instance = nullptr;
    ConfigSettingModel::instance = nullptr;
    AppServices::ResetAll();
    MainController::GameStep = 0;
    MainController::GameStepMsg.clear();
    BaseSceneController::MatchWidth = true;
    BaseSceneController::MatchHeight = false;
    LoadingControllers::LoadingType.clear();
    LoadingControllers::IsLoading = false;
    LoadingControllers::LoadingSpr.reset();
    LoadingControllers::LoadingContentSpr.reset();
    LoadingControllers::LoadingMachineVersion = 0;
    LoadingControllers::IsGameVertical = false;
    LoadingControllers::IsLoginLostNeedLoadingBg = false;
    LoadingControllers::IsDataSaved = false;
    LoadingControllers::IsTrackLoading = false;
    LoadingControllers::LoadingSeconds = {1, 5, 10, 15, 20, 25, 30};
    LoadingControllers::LoadingTime = 0.0f;
    TransitionControllers::TransitionType.clear();
    TransitionControllers::TransitionDelay = 0.0f;
    UnloadAndGCManager::NeedUnloadAndGC = false;
    UnloadAndGCManager::Delay = 0.0f;
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        FlushBus();
        ResetShellStatics();
        logins.clear();
        logLines.clear();
        std::string pattern = (std::filesystem::temp_directory_path() / "lumora-shell-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        engine::Application::SetPersistentDataPath(folder.string());
        engine::PlayerPrefs::DeleteAll();
        ServiceSlot<IClientState>::Install(&clientState);
        engine::Debug::SetListener([this](engine::LogType type, std::string_view text) {
            if (type != engine::LogType::Log) logLines.emplace_back(text);
        });
        engine::Screen::SetDeviceOrientation(engine::ScreenOrientation::LandscapeLeft);
        engine::Screen::SetResolution(1920, 1080);

        MainController::RegisterScenes();
        RegisterTestScene("Home", false);
        RegisterTestScene("Profile", false);
        RegisterTestScene("Store", true);
        RegisterTestScene("Rate", true);
        RegisterTestScene("Guide", true);
        RegisterTestScene("QuitNativeAd", true);
        engine::SceneManager::Register("Main", [](engine::GameObject& root) {
            root.AddComponent<Dispatcher>();
            MainController::BuildRoot(root);
        });
    }

    void TearDown() override {
        engine::Engine::Reset();
        FlushBus();
        engine::Debug::SetListener({});
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetDataFolder("");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        ResetShellStatics();
    }

    // Delivers what objects destroyed by the reset left in the bus queue, to nobody.
    static void FlushBus() {
        engine::GameObject::Create("Flush")->AddComponent<Dispatcher>();
        engine::Engine::Step(kFrame);
        engine::Engine::Reset();
    }

    // A scene with a canvas, a camera and a TestScene controller; pop-ups lie on the layer "Pop".
    static void RegisterTestScene(const std::string& name, bool popup) {
        engine::SceneManager::Register(name, [popup](engine::GameObject& root) {
            if (popup) root.SetLayer("Pop");
            root.AddComponent<engine::Canvas>();
            auto* camera = engine::GameObject::Create("Camera", &root)->AddComponent<engine::Camera>();
            auto* scene = root.AddComponent<TestScene>();
            scene->CurCamera = camera;
        });
    }

    // Starts the root without the login hand-over running the stand-in login (tests that want the start-up
    // call BootWithLogin).
    void Boot() {
        ServiceSlot<ILoginService>::Install(&recordingLogin);
        engine::SceneManager::LoadSceneAsync("Main");
        Frames(1);
    }

    static void Frames(int count) { engine::Engine::StepFrames(count, kFrame); }
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 45.0f + 0.5f)); }

    static MainController& Root() { return *MainController::Instance; }

    template <class T = TestScene>
    static T* Scene(const std::string& name) {
        engine::GameObject* root = engine::SceneManager::GetSceneRoot(name);
        return root != nullptr ? root->GetComponent<T>() : nullptr;
    }

    // Navigates and steps one frame so that a scene not yet loaded is built and registered.
    static void Show(const std::string& name) {
        Root().NavigateTo(name);
        Frames(1);
    }

    std::filesystem::path folder;
    std::vector<std::string> logLines;
    std::vector<bool> logins;
    ShellClientState clientState;
    RecordingLogin recordingLogin{logins};
};

}  // namespace shelltest
