/*
 * Wakes the application root, starts the login and moves scenes on and off the stack. Awake puts
 * storage, services and event handlers in place before Start runs the login coroutine. A scene
 * reaches the screen by one of two paths: NavigateTo shows it at once if loadedScene holds it,
 * otherwise it asks for a load and OnNavigated shows the scene later. Both paths end in PushOnTop,
 * which keeps CurScenes, currentSceneName and CurrentScene in step. Game object names must equal
 * the scene names used as keys, because unloading and closing look scenes up by object name.
 */
#include "app/scenes/MainController.h"

#include <algorithm>
#include <exception>

#include "app/bus/Dispatcher.h"
#include "app/bus/EventNames.h"
#include "app/log/CatchException.h"
#include "app/log/Debugger.h"
#include "app/payloads/LoginLoadingEventData.h"
#include "app/payloads/UnloadAndGCData.h"
#include "app/player/Storage.h"
#include "app/player/UserModel.h"
#include "app/runtime/NativeMessageReceiver.h"
#include "app/runtime/TestCompression.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/FPSBe.h"
#include "app/scenes/LoadingControllers.h"
#include "app/scenes/TransitionControllers.h"
#include "app/scenes/UnloadAndGCManager.h"
#include "app/scenes/ZTest.h"
#include "app/services/IClientState.h"
#include "app/services/IGameScreen.h"
#include "app/services/ILoginService.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/device/Culture.h"
#include "platform/engine/device/OnlineServices.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/resources/AssetRelease.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Input.h"

namespace {

constexpr int kFrameRateFront = 45;
constexpr int kFrameRateBackground = 1;

using Handler = Dispatcher::DispatchEventHandler;

// Upside-down portrait counts too, so Awake turns the screen from either upright position and
// leaves a landscape one as it is.
bool IsPortrait(engine::ScreenOrientation orientation) {
    return orientation == engine::ScreenOrientation::Portrait ||
           orientation == engine::ScreenOrientation::PortraitUpsideDown;
}

}  // namespace

// Instance is set on construction, so static code such as DataSave can reach the storage before
// Awake has run.
MainController::MainController() { Instance = this; }

MainController::~MainController() {
    // The check keeps the destruction of an older controller from clearing the pointer of a newer
    // one. OnDestroy uses the same test.
    if (Instance == this) Instance = nullptr;
}

void MainController::Awake() {
    if (IsPortrait(engine::Screen::orientation()))
        engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);

    engine::Application::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(kFrameRateFront);

    // The breadcrumbs are static and would otherwise carry over from an earlier controller in the
    // same process.
    GameStep = 0;
    GameStepMsg.clear();

    engine::Culture::SetCurrentCulture("en-US");
    AppUtilities::Debugger::Warn("CurrentCulture {0}", engine::Culture::currentCulture());

    engine::Application::SetRunInBackground(true);
    engine::GameObject::DontDestroyOnLoad(gameObject());
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);

    // The storage has to exist before this object is installed as IPlayerStorage, because
    // PlayerStorage() hands out Storage.get() and would return null until then.
    Storage = std::make_shared<::Storage>("__data");
    ServiceSlot<IPlayerStorage>::Install(this);
    ServiceSlot<ILogContext>::Install(&logContext_);

    // Turns the optional into an empty stack. Without a value, UnloadOthers does nothing and
    // CurSceneNames returns an empty list.
    CurScenes.emplace();
    currentSceneName.clear();

    // Each handler is named by object and method, and OnDestroy unregisters the same pairs. A
    // handler added here needs its counterpart there.
    Dispatcher::Register("Svr_Login", Handler(this, &MainController::OnSvr_Login));
    Dispatcher::Register(EventName::LoginLoading, Handler(this, &MainController::OnLogin));
    Dispatcher::Register(EventName::ToIAPIntial, Handler(this, &MainController::OnIAPIntial));
    Dispatcher::Register(EventName::ToIAPIntialRefresh, Handler(this, &MainController::OnIAPIntialRefresh));
}

void MainController::Start() { StartCoroutine(StartProcess()); }

engine::Routine MainController::StartProcess() {
    // The login is handed over before the online services are set up and does not wait for them.
    // An initialization error is only logged.
    Iniitial();
    std::shared_ptr<engine::OnlineServices::Initialization> setUp =
        engine::OnlineServices::InitializeAsync(environment);
    // Polled frame by frame: g++ 12 releases values captured by a lambda inside a co_await expression once too
    // often, so no capturing condition is awaited here.
    while (!setUp->isDone()) co_await engine::NextFrame();
    if (setUp->error()) engine::Debug::LogError(*setUp->error());
}

void MainController::Iniitial() {
    std::shared_ptr<UserModel> user = UserModel::Instance();
    if (!user) {
        AppUtilities::Debugger::Error("Iniitial: the player record is not available; the login is not started");
        return;
    }
    user->LaunchCount += 1;
    user->RefreshInterstitialCounter();
    // A player who still needs the guide logs in with true, and the Facebook flag is cleared even
    // if an id is stored. For other players the flag follows the id, with a missing id and an
    // empty one treated alike.
    if (user->NeedNewUserGuide) {
        ServiceSlot<IClientState>::Get().SetIsFacebookLogin(false);
        ServiceSlot<ILoginService>::Get().Login(true);
    } else {
        ServiceSlot<IClientState>::Get().SetIsFacebookLogin(!user->FacebookUserId.value_or("").empty());
        ServiceSlot<ILoginService>::Get().Login(false);
    }
}

void MainController::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    const auto it = loadedScene.find(currentSceneName);
    // The name may have no entry, or its controller may already be destroyed; the key press is
    // then dropped.
    if (it == loadedScene.end() || it->second == nullptr) return;
    it->second->OnBackKeyPressed();
}

void MainController::OnApplicationPause(bool paused) {
    if (paused) {
        // Saving comes first, while the app still runs at the front rate; afterwards it drops to
        // one frame per second.
        DataSave();
        engine::Application::SetVSyncCount(0);
        engine::Application::SetTargetFrameRate(kFrameRateBackground);
        return;
    }
    if (CurScenes && !CurScenes->empty() && CurScenes->back() != nullptr) CurScenes->back()->OnFocus();
    engine::Application::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(kFrameRateFront);
}

void MainController::OnApplicationExit() { DataSave(); }

void MainController::OnDestroy() {
    Dispatcher::Unregister("Svr_Login", Handler(this, &MainController::OnSvr_Login));
    Dispatcher::Unregister(EventName::LoginLoading, Handler(this, &MainController::OnLogin));
    Dispatcher::Unregister(EventName::ToIAPIntial, Handler(this, &MainController::OnIAPIntial));
    Dispatcher::Unregister(EventName::ToIAPIntialRefresh, Handler(this, &MainController::OnIAPIntialRefresh));
    ServiceSlot<ILogContext>::Uninstall(&logContext_);
    ServiceSlot<IPlayerStorage>::Uninstall(this);
    if (Instance == this) Instance = nullptr;
}

// True also covers having no controller or no storage, when there is no store to write. Exceptions
// end here as a warning and false, so event and pause handlers can call this without a guard.
bool MainController::DataSave() {
    try {
        UserModel::Save(false);
        // A store that could not be written is logged by Storage::Save; the record stays in memory for the next save.
        return Instance == nullptr || !Instance->Storage || Instance->Storage->Save();
    } catch (const std::exception& e) {
        AppUtilities::Debugger::Warn("DataSave failed: {0}", e.what());
    } catch (...) {
        AppUtilities::Debugger::Warn("DataSave failed");
    }
    return false;
}

void MainController::SetGameSpeed(float GameSpeed) {
    engine::Time::SetTimeScale(GameSpeed);
    ServiceSlot<IGameScreen>::Get().SetTweenTimeScale(GameSpeed);
}

std::shared_ptr<IEventData> MainController::OnSvr_Login(const std::shared_ptr<IEventData>&) {
    // DataSave writes the player record into the store before it writes the store.
    DataSave();
    return nullptr;
}

std::shared_ptr<IEventData> MainController::OnLogin(const std::shared_ptr<IEventData>& EventData) {
    auto login = std::dynamic_pointer_cast<LoginLoadingEventData>(EventData);
    // No payload, or a login payload with IsToGame false, selects the login loading. With IsToGame
    // true, or a payload of another type, LoadingType and IsLoading stay as the sender set them.
    // They are written before NavigateTo because an already loaded scene runs its OnView inside
    // that call.
    if (EventData == nullptr || (login != nullptr && !login->IsToGame)) {
        LoadingControllers::LoadingType = LoadingControllers::LoadingLogin;
        LoadingControllers::IsLoading = true;
    }
    NavigateTo(ConfigSceneModel::Loading);
    return nullptr;
}

void MainController::UnloadOthers(const std::string& sceneName) {
    if (!CurScenes) return;
    // Walks a copy, so a scene that changes CurScenes while being switched off cannot invalidate
    // the loop.
    const std::vector<engine::Ref<BaseSceneController>> stack = *CurScenes;
    for (const auto& entry : stack) {
        BaseSceneController* scene = entry.get();
        if (scene == nullptr || scene->gameObject()->name() == sceneName || scene->Forever) continue;
        const std::string name = scene->gameObject()->name();
        scene->gameObject()->SetActive(false);
        scene->SetCamera(false);
        loadedScene.erase(name);
        engine::SceneManager::UnloadSceneAsync(name);
    }
    // Forever scenes leave the stack too but stay in loadedScene. With A, B and C on the stack and
    // B Forever, showing D unloads A and C, keeps B loaded, and the caller's PushOnTop leaves only
    // D on the stack.
    CurScenes->clear();
}

void MainController::PushOnTop(const std::string& sceneName, BaseSceneController* scene) {
    if (!CurScenes) CurScenes.emplace();
    auto& stack = *CurScenes;
    const auto it =
        std::find_if(stack.begin(), stack.end(), [scene](const auto& entry) { return entry.get() == scene; });
    // A scene has at most one entry. Pushing A onto A, B, C gives B, C, A, so a pop-up shown again
    // moves to the top instead of being listed twice.
    if (it != stack.end()) stack.erase(it);
    stack.emplace_back(scene);
    currentSceneName = sceneName;
    CurrentScene = scene;
}

void MainController::NavigateTo(const std::string& sceneName) {
    const auto it = loadedScene.find(sceneName);
    if (it != loadedScene.end() && it->second == nullptr) loadedScene.erase(it);  // destroyed behind our back
    // Looked up again because the erase above may have invalidated the first iterator. A dropped
    // entry now counts as not loaded, and the scene is loaded anew.
    const auto found = loadedScene.find(sceneName);
    if (found != loadedScene.end()) {
        BaseSceneController* scene = found->second.get();
        // Only a full scene clears the others and asks for a memory release; a pop-up leaves the
        // scenes beneath it loaded.
        if (!scene->IsPopup) {
            UnloadOthers(sceneName);
            auto request = std::make_shared<UnloadAndGCData>();
            request->NoDelay = false;
            request->Delay = 1.0f;
            Dispatcher::Dispatch(EventName::UnloadAndGC, request);
        }
        PushOnTop(sceneName, scene);
        scene->transform()->SetAsLastSibling();
        scene->gameObject()->SetActive(true);
        scene->OnView();
        scene->OnFocus();
    } else if (!pendingLoads_.contains(sceneName)) {
        // Without an operation nothing is marked as pending, so a later request can try again.
        if (auto operation = engine::SceneManager::LoadSceneAsync(sceneName)) {
            pendingLoads_.insert(sceneName);
            // The load may finish after this controller is destroyed; the Ref then reads null and
            // the callback does nothing.
            engine::Ref<MainController> self(this);
            operation->OnCompleted([self, sceneName] {
                if (self != nullptr) self->pendingLoads_.erase(sceneName);
            });
        }
    }
    engine::Input::ResetInputAxes();
}

void MainController::OnNavigated(const std::string& sceneName, BaseSceneController* scene) {
    if (scene == nullptr) return;
    // Cleared here as well as in the load's completion callback; whichever comes second finds
    // nothing to erase.
    pendingLoads_.erase(sceneName);
    if (!scene->IsPopup) UnloadOthers(sceneName);
    loadedScene[sceneName] = scene;
    PushOnTop(sceneName, scene);
    scene->OnView();
    scene->OnFocus();
    engine::Input::ResetInputAxes();
}

void MainController::Close(BaseSceneController* scene) {
    if (scene == nullptr) return;
    const std::string name = scene->gameObject()->name();
    scene->gameObject()->SetActive(false);
    scene->SetCamera(false);
    if (CurScenes) {
        auto& stack = *CurScenes;
        const auto it =
            std::find_if(stack.begin(), stack.end(), [scene](const auto& entry) { return entry.get() == scene; });
        if (it != stack.end()) stack.erase(it);
    }
    // A Forever scene is only hidden. It stays in loadedScene, so NavigateTo can show it again
    // without a load.
    if (!scene->Forever) {
        loadedScene.erase(name);
        engine::SceneManager::UnloadSceneAsync(name);
        engine::AssetRelease::UnloadUnusedAssets();
    }
    if (CurScenes && !CurScenes->empty() && CurScenes->back() != nullptr) {
        BaseSceneController* top = CurScenes->back().get();
        currentSceneName = top->gameObject()->name();
        CurrentScene = top;
        // The scene below gets OnFocus but not OnView, since it stayed on the stack while covered.
        top->OnFocus();
    }
    engine::Input::ResetInputAxes();
}

std::vector<std::string> MainController::CurSceneNames() const {
    std::vector<std::string> names;
    if (!CurScenes) return names;
    // Destroyed scenes are passed over, so the list can be shorter than the stack.
    for (const auto& entry : *CurScenes)
        if (entry != nullptr) names.push_back(entry->gameObject()->name());
    return names;
}

void MainController::RegisterScenes() {
    engine::ComponentRegistry::Register<MainController>("MainController");
    engine::ComponentRegistry::Register<UnloadAndGCManager>("UnloadAndGCManager");
    engine::ComponentRegistry::Register<LoadingControllers>("LoadingControllers");
    engine::ComponentRegistry::Register<TransitionControllers>("TransitionControllers");
    engine::ComponentRegistry::Register<ZTest>("ZTest");
    engine::ComponentRegistry::Register<NativeMessageReceiver>("NativeMessageReceiver");
    engine::ComponentRegistry::Register<FPSBe>("FPSBe");
    engine::ComponentRegistry::Register<CatchException>("CatchException");
    engine::ComponentRegistry::Register<TestCompression>("TestCompression");
    // Pairs a scene name with the static function that builds its objects. NavigateTo asks the
    // scene manager for scenes by these same names.
    engine::SceneManager::Register(ConfigSceneModel::Loading, &LoadingControllers::BuildScene);
    engine::SceneManager::Register(ConfigSceneModel::Transition, &TransitionControllers::BuildScene);
}

void MainController::BuildRoot(engine::GameObject& root) {
    engine::GameObject::DontDestroyOnLoad(&root);
    // The release scheduler is added ahead of the controller, whose NavigateTo dispatches
    // UnloadAndGC requests.
    root.AddComponent<UnloadAndGCManager>();
    root.AddComponent<MainController>();
    root.AddComponent<NativeMessageReceiver>();
}
