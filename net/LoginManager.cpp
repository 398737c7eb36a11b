/*
 * Drives a login attempt from the first screen to the opening of the connection. Login ends the
 * previous attempt, sends the player to the home scene or straight into the first machine, and
 * starts the Facebook or the guest coroutine. The guest path resets the login state and hands over
 * to OnSFSLoginStartProcess, which closes an old connection, sets the client up again and
 * connects. ClientBase's static fields carry the login kind and the current room between these
 * steps.
 */
#include "net/LoginManager.h"
#include "net/NetSettings.h"

#include "app/bus/Dispatcher.h"
#include "app/bus/EventNames.h"
#include "app/log/Debugger.h"
#include "app/payloads/LoginLoadingEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/player/UserModel.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/LoadingControllers.h"
#include "app/scenes/MainController.h"
#include "app/scenes/TransitionControllers.h"
#include "app/services/IGameScreen.h"
#include "app/services/ILobbyService.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LowerCase.h"
#include "app/text/StringFormat.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"

using AppUtilities::Debugger;
using Handler = Dispatcher::DispatchEventHandler;

namespace {

constexpr float kTransitionDelay = 0.2f;
constexpr float kReconnectPause = 0.2f;

// Without a main controller the scene change is dropped and the login carries on.
void Navigate(const std::string& scene) {
    if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(scene);
}

}  // namespace

void LoginManager::Awake() {
    Instance = this;
    Dispatcher::Register(EventName::LoginLoadingComplete,
                         Handler(this, &LoginManager::OnConnectionLoginLoadingComplete));
    ServiceSlot<ILoginService>::Install(this);
}

void LoginManager::FacebookLogOut() {
    FacebookAvatarMe.reset();
    FB_LoginOut();
}

void LoginManager::OnDestroy() {
    Dispatcher::Unregister(EventName::LoginLoadingComplete,
                           Handler(this, &LoginManager::OnConnectionLoginLoadingComplete));
    ServiceSlot<ILoginService>::Uninstall(this);
    // Clears Instance only if it refers to this object or already reads null, so a manager
    // destroyed late does not wipe out a newer one.
    if (Instance.get() == this || Instance == nullptr) Instance = nullptr;
}

void LoginManager::Login(bool IsToGame) {
    // Coroutines of an earlier attempt stop first; one resuming after its wait could otherwise
    // tear down or connect the client in the middle of the new attempt.
    StopAllCoroutines();
    MainController::GameStepMsg.clear();
    if (ClientGameSlot::Instance != nullptr) {
        // The attempt under way ends here, so it leaves no breadcrumb in the new attempt's text.
        ClientGameSlot::Instance->StopStartup();
        ClientGameSlot::Instance->UnIntial();
    }
    IsLogining = true;

    if (IsToGame) {
        PrepareFirstMachine();
    } else {
        TransitionControllers::TransitionType = ConfigSceneModel::Home;
        TransitionControllers::TransitionDelay = kTransitionDelay;
        Navigate(ConfigSceneModel::Transition);
        Dispatcher::Dispatch(EventName::LoginLoading);
    }

    // The login kind comes from the class-wide flag, not from a parameter, so it must be set
    // before Login is called.
    if (ClientBase::IsFacebookLogin) {
        StartCoroutine(FB_Login_Process());
    } else {
        StartCoroutine(GuestLoginProcess());
    }
}

// Enters the configured first machine directly instead of the home scene. The room fields, the
// game start state and the loading flags are filled in before Navigate, so they are in place when
// the scene change is requested.
void LoginManager::PrepareFirstMachine() {
    const std::int32_t firstMachine = NetSettings::FirstMachineCode;
    IGameScreen::GameStartState start;
    start.GameRommId = firstMachine;
    start.GameRommCode = firstMachine;

    ClientBase::CurrentRoom_RoomCode = firstMachine;
    ClientBase::CurrentRoom_RoomName = NetSettings::FirstMachineName;
    if (const auto record = UserModel::Instance()) {
        ClientBase::SlotMachineData_N =
            record->SlotMachineDataGet(firstMachine, LowerCase(NetSettings::FirstMachineName));
    }
    start.IsSlotMachineInLocal = ClientBase::SlotMachineData_N != nullptr && ClientBase::SlotMachineData_N->IsLocal;
    // For machine code 12 the asset is SlotMachine_12 and its bundle slotmachine_12.
    start.SlotMachineBundleName = LowerCase(StringFormat::Format("SlotMachine_{0}", firstMachine));
    start.SlotMachineBundleVersion = 1;
    start.SlotMachineAssetName = StringFormat::Format("SlotMachine_{0}", firstMachine);
    ServiceSlot<IGameScreen>::Get().SetGameStart(start);
    ServiceSlot<ILobbyService>::Get().SetSlotMachineDownloadServer_Play(ClientBase::CurrentRoom_RoomCode);

    LoadingControllers::LoadingType = LoadingControllers::LoadingEnterGame;
    LoadingControllers::LoadingSpr.reset();
    LoadingControllers::IsLoading = true;
    ServiceSlot<ILobbyService>::Get().SetLumoraEvent_IsShow_NewSlot(true);

    TransitionControllers::TransitionType = ConfigSceneModel::GamePlay;
    TransitionControllers::TransitionDelay = kTransitionDelay;
    Navigate(ConfigSceneModel::Transition);
    // The payload tells listeners that the game scene is the goal; the home path in Login sends
    // the same event without one.
    auto loading = std::make_shared<LoginLoadingEventData>();
    loading->IsToGame = true;
    Dispatcher::Dispatch(EventName::LoginLoading, loading);
}

// The guest coroutines leave IsLogining set, so it stays true past the connection request until
// this event arrives.
LoginManager::EventResult LoginManager::OnConnectionLoginLoadingComplete(EventResult) {
    IsLogining = false;
    return nullptr;
}

engine::Routine LoginManager::GuestLoginProcess() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    Login_StateReset();
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    Dispatcher::Dispatch(NetEvents::Svr_Send);
    // Frames have passed since Login read the flag, so it is set again here;
    // OnSFSLoginStartProcess later passes it to LoginReq_Initial.
    ClientBase::IsFacebookLogin = false;
    FB_StateReset();
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // Runs as a coroutine of its own, so this one ends without waiting for the connection.
    StartCoroutine(OnSFSLoginStartProcess());
}

// Instance is tested again after the waits because the client can be destroyed while this
// coroutine is suspended. The order matters: the old connection is down before UnIntial, and
// Intial and the login request come before Connection.
engine::Routine LoginManager::OnSFSLoginStartProcess() {
    co_await engine::NextFrame();
    if (ClientGameSlot::Instance == nullptr) {
        Debugger::Error("OnSFSLoginStartProcess: there is no game-server client");
        co_return;
    }
    if (ClientGameSlot::Instance->IsConnectedLogined) ClientGameSlot::Instance->Unconnection();
    // The flag is refreshed by the client's own frame step.
    while (ClientGameSlot::Instance != nullptr && ClientGameSlot::Instance->IsConnectedLogined) {
        co_await engine::NextFrame();
    }
    // The pause comes both before and after UnIntial, so at least 0.4 seconds of real time lie
    // between the disconnect and Intial.
    co_await engine::WaitForSecondsRealtime(kReconnectPause);
    if (ClientGameSlot::Instance == nullptr) co_return;
    ClientGameSlot::Instance->UnIntial();
    co_await engine::WaitForSecondsRealtime(kReconnectPause);
    if (ClientGameSlot::Instance == nullptr) co_return;
    ClientGameSlot::Instance->Intial();
    co_await engine::NextFrame();
    if (ClientGameSlot::Instance == nullptr) co_return;
    ClientGameSlot::Instance->LoginReq_Initial(ClientBase::IsFacebookLogin);
    ClientGameSlot::Instance->Connection();
}

// Enters at the connection step without the guest resets, so the login kind already stored in
// ClientBase is the one used.
LoginManager::EventResult LoginManager::OnSFSLoginStart(EventResult) {
    StartCoroutine(OnSFSLoginStartProcess());
    return nullptr;
}

// Leaves the player record alone during a Facebook login; only a guest login resets its Facebook
// part.
void LoginManager::Login_StateReset() {
    if (ClientBase::IsFacebookLogin) return;
    if (const auto record = UserModel::Instance()) record->FacebookLoginInitial();
}

// Clears the outcome flags together, so a guest login does not carry over the result of an earlier
// Facebook attempt.
void LoginManager::FB_StateReset() {
    FB_IsLoginStart = false;
    FB_IsLoginError = false;
    FB_IsLogined = false;
    FB_IsProfileError = false;
    FB_IsProfileComplete = false;
    Debugger::Log("FacebookLoginProcessIntial");
}
