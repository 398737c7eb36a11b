#pragma once
// The application root: the one object that lives for the whole process and survives every scene load. It fixes
// the device settings the game runs under (landscape, 45 frames per second, the "en-US" culture, the screen kept
// awake), owns the main storage ("__data") and the scene stack, hands over to the login when it starts, saves the
// player record when the app goes to the background, routes the back key to the current scene and keeps the
// start-up breadcrumbs.
//
// Scene stack: `loadedScene` maps the name of each loaded, registered scene to its controller; `CurScenes` holds
// the scenes now shown, bottom first. Showing a full scene unloads every scene of the stack that is not `Forever`
// and empties the stack; showing a pop-up pushes it on top; closing a scene gives the focus to the one below.
//
// Booting: register the shell's scenes (RegisterScenes), then build the first scene's root with BuildRoot next to
// the bus component, and step the frame loop.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/BaseSceneController.h"
#include "app/IEventData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class Storage;

namespace engine {
class GameObject;
}

class MainController : public engine::Component {
public:
    static inline MainController* Instance = nullptr;

    // Start-up breadcrumbs: "[step-seconds]" items written by the game-server client.
    static inline std::int32_t GameStep = 0;
    static inline std::string GameStepMsg;

    std::shared_ptr<::Storage> Storage;
    std::map<std::string, engine::Ref<BaseSceneController>> loadedScene;
    std::optional<std::vector<engine::Ref<BaseSceneController>>> CurScenes;
    std::string currentSceneName;
    engine::Ref<BaseSceneController> CurrentScene;
    std::string environment = "production";
    float PingMaxTimeSet = 1.5f;
    bool Support_IsProcess = false;

    MainController();
    ~MainController() override;
    MainController(const MainController&) = delete;
    MainController& operator=(const MainController&) = delete;

    // Saves the player record and the main storage's key list; a failure is logged and dropped.
    static void DataSave();
    // The game clock's time scale and the tween library's.
    static void SetGameSpeed(float GameSpeed);

    // Shows a scene: a loaded one at once, otherwise it is loaded and shows when its controller starts.
    void NavigateTo(const std::string& sceneName);
    // Registers a scene whose controller has just started, and shows it.
    void OnNavigated(const std::string& sceneName, BaseSceneController* loadedScene);
    // Removes a scene from the stack and gives the focus to the one below.
    void Close(BaseSceneController* loadedScene);

    // The start-up hand-over to the login.
    void Iniitial();
    // The support request; it is not built into this client.
    void OnSupport();
    // Saves like going to the background. No engine notification calls it; the program may at its end.
    void OnApplicationExit();

    std::shared_ptr<IEventData> OnSvr_Login(std::shared_ptr<IEventData> EventData);
    std::shared_ptr<IEventData> OnLogin(std::shared_ptr<IEventData> EventData);
    std::shared_ptr<IEventData> OnIAPIntial(std::shared_ptr<IEventData> EventData);
    std::shared_ptr<IEventData> OnIAPIntialRefresh(std::shared_ptr<IEventData> EventData);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override {}
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Names of the shown scenes, bottom first.
    std::vector<std::string> CurSceneNames() const;

    // Registers the shell's scenes ("Loading", "Transition") with the scene manager and its components with the
    // component registry.
    static void RegisterScenes();
    // Fills the first scene's root object: the memory release scheduler and the application root.
    static void BuildRoot(engine::GameObject& root);

private:
    engine::Routine StartProcess();
    void UnloadOthers(const std::string& sceneName);
    void PushOnTop(const std::string& sceneName, BaseSceneController* scene);

    // Scenes asked for and not yet built, so that a second request does not load a second copy.
    std::set<std::string> pendingLoads_;
};
