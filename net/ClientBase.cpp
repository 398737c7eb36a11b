// Lifecycle of the game-server client: set-up and teardown of the socket client, its events, the connection
// chain, the start-up breadcrumbs and the frame steps.
#include "net/ClientBase.h"

#include <algorithm>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/bus/EventNames.h"
#include "app/config/ConfigSettingModel.h"
#include "app/log/Debugger.h"
#include "app/payloads/StartupStepEventData.h"
#include "app/payloads/UnloadAndGCData.h"
#include "app/player/UserModel.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/LoadingControllers.h"
#include "app/scenes/MainController.h"
#include "app/services/IDevice.h"
#include "app/services/ServiceSlot.h"
#include "app/text/StringFormat.h"
#include "net/ClientSharedState.h"
#include "net/DeferredLog.h"
#include "net/DeviceAccount.h"
#include "net/NetEvents.h"
#include "net/NetSettings.h"
#include "platform/engine/time/NetworkClock.h"
#include "platform/engine/time/Time.h"
#include "platform/https/HttpsRequest.h"
#include "platform/realtime/Client.h"
#include "platform/realtime/EventType.h"
#include "protocol/ProtoMessages.h"

using AppUtilities::Debugger;
using Handler = Dispatcher::DispatchEventHandler;

ClientBase::ClientBase() : ServerUrl(NetSettings::ServerListUrl), url(NetSettings::DefaultHost) {}

ClientBase::~ClientBase() = default;

void ClientBase::InstallServices() { ServiceSlot<IClientState>::Install(&ClientSharedState::Shared()); }

void ClientBase::Awake() {
    InstallServices();
    Intial();
    Dispatcher::Register(NetEvents::Svr_Send, Handler(this, &ClientBase::OnSvr_Send));
    Dispatcher::Register(NetEvents::Svr_Receive, Handler(this, &ClientBase::OnSvr_Receive));
    Dispatcher::Register("Svr_StoreSpecialTimeLimit", Handler(this, &ClientBase::OnSvr_StoreSpecialTimeLimit));
}

void ClientBase::Start() {}

void ClientBase::Intial() {
    if (UserInfoOperatingSystem.empty()) UserInfoOperatingSystem = ServiceSlot<IDevice>::Get().OperatingSystem();
    if (UserInfoDeviceModel.empty()) UserInfoDeviceModel = ServiceSlot<IDevice>::Get().DeviceModel();
    IsConnectedLogined = false;
    isRetry = false;
    isResume = false;
    KeepConnectionDelay = KeepConnectionDelay_Default;
    // Nothing sent on an earlier connection is answered on this one: a reply the old connection owed (a spin
    // outstanding when it went) would keep the watchdog armed after the new login and show the lost-connection
    // screen again and again.
    CMD_NeedReceiveList.clear();
    // A client still held here is closed before it goes, so no session of it stays open.
    RetireSocketClient();
    SocketClient = std::make_unique<realtime::Client>();
    SubscribeSocketEvents();
}

void ClientBase::SubscribeSocketEvents() {
    using realtime::EventType;
    auto& client = *SocketClient;
    client.AddEventListener(EventType::Connection, [this](const realtime::Event& e) { OnConnection(e); });
    client.AddEventListener(EventType::CryptoInit, [this](const realtime::Event& e) { OnCryptoInit(e); });
    client.AddEventListener(EventType::ConnectionRetry, [this](const realtime::Event& e) { OnConnection_Retry(e); });
    client.AddEventListener(EventType::ConnectionResume, [this](const realtime::Event& e) { OnConnection_Resume(e); });
    client.AddEventListener(EventType::ConnectionLost, [this](const realtime::Event& e) { OnConnection_Lost(e); });
    client.AddEventListener(EventType::Login, [this](const realtime::Event& e) { OnLogin(e); });
    client.AddEventListener(EventType::Logout, [this](const realtime::Event& e) { OnLoginOut(e); });
    client.AddEventListener(EventType::LoginError, [this](const realtime::Event& e) { OnLOGIN_ERROR(e); });
    client.AddEventListener(EventType::UserVariablesUpdate,
                            [this](const realtime::Event& e) { OnUser_Variables_Update(e); });
    client.AddEventListener(EventType::RoomVariablesUpdate,
                            [this](const realtime::Event& e) { OnROOM_VARIABLES_UPDATE(e); });
    client.AddEventListener(EventType::RoomJoin, [this](const realtime::Event& e) { OnRoom_Join(e); });
    client.AddEventListener(EventType::RoomJoinError, [this](const realtime::Event& e) { OnRoom_Join_Error(e); });
    client.AddEventListener(EventType::ExtensionResponse,
                            [this](const realtime::Event& e) { OnExitnsion_Response(e); });
}

void ClientBase::RetireSocketClient() {
    if (!SocketClient) return;
    unanswered_.clear();
    answeredAhead_.clear();
    SocketClient->RemoveAllEventListeners();
    SocketClient->Disconnect();
    // While the client's own event pump runs, the object must outlive it: it goes after the pump.
    if (pumping_) {
        retiredSocketClients_.push_back(std::move(SocketClient));
    } else {
        SocketClient.reset();
    }
}

void ClientBase::UnIntial() {
    if (!SocketClient) return;
#define LUMORA_CLIENTBASE_CLEAR_FIELD(type, name, initial) name = type{};
    LUMORA_CLIENTBASE_LOGIN_STATE(LUMORA_CLIENTBASE_CLEAR_FIELD)
#undef LUMORA_CLIENTBASE_CLEAR_FIELD
    RetireSocketClient();
}

void ClientBase::OnDestroy() {
    Dispatcher::Unregister(NetEvents::Svr_Send, Handler(this, &ClientBase::OnSvr_Send));
    Dispatcher::Unregister(NetEvents::Svr_Receive, Handler(this, &ClientBase::OnSvr_Receive));
    Dispatcher::Unregister("Svr_StoreSpecialTimeLimit", Handler(this, &ClientBase::OnSvr_StoreSpecialTimeLimit));
    auto data = std::make_shared<UnloadAndGCData>();
    data->NoDelay = false;
    data->Delay = 1.0f;
    Dispatcher::Dispatch(EventName::UnloadAndGC, data);
}

void ClientBase::Connection() {
    RecordStartupStep(1);
    // A restarted login replaces the start-up of the attempt before it, so only one routine connects.
    StopStartup();
    startupRoutine_ = StartCoroutine(ConnectionProcessStart());
}

void ClientBase::StopStartup() {
    StopCoroutine(startupRoutine_);
    StopCoroutine(configRoutine_);
    StopCoroutine(configFetchRoutine_);
    StopCoroutine(serverListRoutine_);
}

void ClientBase::SocketConnect() {
    if (!SocketClient) return;
    realtime::ConnectionSettings settings;
    settings.Host = url;
    settings.Port = portId;
    settings.Zone = zoneName;
    settings.HttpsPort = httpsPort;
    settings.TrustedCaPem = NetSettings::SocketTrustedCaPem;
    settings.ServerName = NetSettings::SocketServerName;
    settings.PinnedKeys = NetSettings::SocketPinnedKeys;
    SocketClient->Connect(settings);
}

void ClientBase::Unconnection() {
    Dispatcher::Dispatch(NetEvents::Unconnection);
    if (SocketClient) SocketClient->Disconnect();
}

bool ClientBase::IsConnectedLogined_Refresh(float deltaTime) {
    IsConnectedLogined = SocketClient && SocketClient->IsConnected() && !SocketClient->CurrentZone().empty() &&
                         SocketClient->MySelf() != nullptr;
    if (isRetry == isResume) return IsConnectedLogined;
    if (RetryDelay > 0) {
        RetryDelay -= deltaTime;
        return IsConnectedLogined;
    }
    RetryDelay = 0;
    IsConnectedLogined = false;
    return false;
}

// ---- socket events

void ClientBase::LogEventParameters(std::string_view prefix, const realtime::Event& e) {
    if (!Debugger::IsActive()) return;
    for (const auto& [key, value] : e.Params()) {
        Debugger::Warn(std::string(prefix) + "{0} {1}", key, e.ValueText(key));
    }
}

void ClientBase::OnConnection(const realtime::Event& e) {
    if (e.GetBool("success")) {
        lossAwaitsScreen_ = false;
        if (SocketClient) SocketClient->InitCrypto();
        RecordStartupStep(5);
    } else {
        AppendStartupError("_OnSfsConnectionErr");
        LogEventParameters("OnConnection Faild : ", e);
    }
}

void ClientBase::OnCryptoInit(const realtime::Event& e) {
    if (e.GetBool("success")) {
        Login();
    } else {
        AppendStartupError("_OnCryptoInitErr");
        LogEventParameters("OnCryptoInit Faild : ", e);
    }
}

void ClientBase::OnConnection_Retry(const realtime::Event&) {
    isRetry = true;
    isResume = false;
    RetryDelay = RetryDelayDef;
    IsConnectedLogined_Refresh(0);
}

void ClientBase::OnConnection_Resume(const realtime::Event&) {
    isRetry = true;
    isResume = true;
    IsConnectedLogined_Refresh(0);
}

void ClientBase::OnConnection_Lost(const realtime::Event& e) {
    isRetry = false;
    isResume = false;
    Debugger::Warn("{0} ", std::string("OnConnection_Lost"));
    // The client's own disconnect (Unconnection, a logout, the quit dialog) and a loading screen show nothing.
    if (e.GetString("reason") == "manual") return;
    if (LoadingControllers::IsLoading) {
        // The loading screen stays, but the connection is gone: the reply watchdog, armed as a command would arm
        // it, shows the lost-connection screen over the loading background when no reply comes in its time.
        // Without it a loading screen that waits on nothing more from the server (the social-login tip, a machine
        // entry) would hide the loss for good.
        IsConnectLostDetect = true;
        lossAwaitsScreen_ = true;
        if (ConnectLostDelay < ConnectLostDelaySet) ConnectLostDelay = ConnectLostDelaySet;
        return;
    }
    LoadingControllers::IsLoginLostNeedLoadingBg = false;
    ShowLoginLost();
}

void ClientBase::ShowLoginLost() {
    lossAwaitsScreen_ = false;
    LoadingControllers::LoadingType = LoadingControllers::LoadingLoginLost;
    LoadingControllers::IsLoading = true;
    if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(ConfigSceneModel::Loading);
    Dispatcher::Dispatch(NetEvents::LoadingLoginLost);
}

void ClientBase::OnLogin(const realtime::Event& e) {
    // The account the answer names is on disk before anything else runs: a first login creates it, and a process
    // killed before its user id and credential are kept would create another at the next start, orphaning this one.
    const auto user = e.GetUser("user");
    const std::string userName = user ? user->Name() : std::string();

    // A first login hands out the device credential; it goes to secure storage only, beside the user id.
    std::string credential;
    if (const auto data = e.GetParamObject("data")) credential = data->GetUtfString("credential").value_or("");
    if (!userName.empty() && !DeviceAccount::Keep(userName, credential)) {
        Debugger::Warn("OnLogin: the device credential was not kept");
    }
    if (userName.empty()) {
        Debugger::Warn("OnLogin: the login answer names no user; the stored user id is left as it is");
    } else if (!UserModel::KeepUserId(userName)) {
        Debugger::Warn("OnLogin: the user id is not on disk yet; the next save tries again");
    }

    Dispatcher::Dispatch(NetEvents::Svr_Receive);
    RecordStartupStep(6);
    Debugger::Warn("OnLogin ZoneName:{0} UserID:{1}", e.GetString("zone"), userName);
}

void ClientBase::OnLoginOut(const realtime::Event&) {
    zoneName.clear();
    Unconnection();
}

void ClientBase::OnLOGIN_ERROR(const realtime::Event&) {
    AppendStartupError("_OnSfsLoginErr");
    Debugger::Warn("OnLOGIN_ERROR");
}

void ClientBase::OnUser_Variables_Update(const realtime::Event&) {}

void ClientBase::OnROOM_VARIABLES_UPDATE(const realtime::Event&) {}

void ClientBase::OnRoom_Group_Subscribe(const realtime::Event&) {}

void ClientBase::OnRoom_Add(const realtime::Event&) {}

void ClientBase::OnRoom_Remove(const realtime::Event&) {}

void ClientBase::OnRoom_Join(const realtime::Event& e) {
    if (!e.Has("room") || !SocketClient) return;
    RoomSfx_Current = SocketClient->LastJoinedRoom();
    if (RoomSfx_Current) {
        Debugger::Warn("OnRoom_Join Id:{0} Name:{1}", RoomSfx_Current->Id(), RoomSfx_Current->Name());
    }
}

void ClientBase::OnRoom_Join_Error(const realtime::Event&) { Debugger::Warn("OnRoom_Join_Error"); }

void ClientBase::OnUser_Enter_Room(const realtime::Event&) {}

void ClientBase::OnUser_Exit_Room(const realtime::Event&) { Debugger::Warn("OnUser_Exit_Room"); }

void ClientBase::OnRole_PlayerToSpectator(const realtime::Event&) {}

void ClientBase::OnRole_PlayerToSpectator_ERROR(const realtime::Event&) {}

void ClientBase::OnRole_SpectatorToPlayer(const realtime::Event&) {}

void ClientBase::OnRole_SpectatorToPlayer_ERROR(const realtime::Event&) {}

// ---- liveness (heartbeat here; the reply watchdog steps on its bus notices)

void ClientBase::KeepConnection() { SendCommand({"heartbeat", CommandTarget::Zone, false, CommandLog::Short}); }

namespace {

std::string NoticeName(const std::shared_ptr<IEventData>& eventData) {
    const auto common = std::dynamic_pointer_cast<CommonEventData>(eventData);
    return common && common->Name ? *common->Name : std::string();
}

}  // namespace

void ClientBase::OnConnectLostDetect() {
    if (!IsConnectLostDetect) return;
    if (LoadingControllers::IsLoading && LoadingControllers::LoadingType == LoadingControllers::LoadingLoginLost)
        return;
    if (ConnectLostDelay > 0) ConnectLostDelay -= engine::NetworkClock::DeltaTime();
    if (ConnectLostDelay > 0) return;
    ConnectLostDelay = ConnectLostDelaySet;
    // A loading screen that is up keeps its background behind the dialog.
    LoadingControllers::IsLoginLostNeedLoadingBg = LoadingControllers::IsLoading;
    ShowLoginLost();
}

ClientBase::EventResult ClientBase::OnSvr_Send(EventResult EventData) {
    const std::string name = NoticeName(EventData);
    // A named wait already running keeps its time: later commands do not put off the end of a wait for an answer
    // that has not come.
    const bool named = IsConnectLostDetect && !CMD_NeedReceiveList.empty();
    if (!name.empty() &&
        std::find(CMD_NeedReceiveList.begin(), CMD_NeedReceiveList.end(), name) == CMD_NeedReceiveList.end()) {
        CMD_NeedReceiveList.push_back(name);
    }
    IsConnectLostDetect = true;
    // A longer time set directly (social login, entering a machine) stays.
    if (!named && ConnectLostDelay < ConnectLostDelaySet) ConnectLostDelay = ConnectLostDelaySet;
    return nullptr;
}

ClientBase::EventResult ClientBase::OnSvr_Receive(EventResult EventData) {
    StartCoroutine(OnSvr_ReceiveProcess(std::move(EventData)));
    return nullptr;
}

engine::Routine ClientBase::OnSvr_ReceiveProcess(EventResult EventData) {
    co_await engine::NextFrame();
    const std::string name = NoticeName(EventData);
    if (!name.empty()) {
        const auto it = std::find(CMD_NeedReceiveList.begin(), CMD_NeedReceiveList.end(), name);
        if (it != CMD_NeedReceiveList.end()) CMD_NeedReceiveList.erase(it);
    }
    if (CMD_NeedReceiveList.empty() && !lossAwaitsScreen_) {
        IsConnectLostDetect = false;
        ConnectLostDelay = ConnectLostDelaySet;
    }
}

// ---- frame steps

void ClientBase::Update() {
    // The reconnection budget and the heartbeat are waits on the server: they follow the network clock.
    const float deltaTime = engine::NetworkClock::DeltaTime();
    IsConnectedLogined_Refresh(deltaTime);
    if (IsConnectedLogined) {
        KeepConnectionDelay += deltaTime;
        if (KeepConnectionDelay > KeepConnectionDelay_Default) {
            KeepConnectionDelay = 0;
            KeepConnection();
        }
    }
    OnConnectLostDetect();
    if (SocketClient) {
        realtime::Client* client = SocketClient.get();
        pumping_ = true;
        client->Pump();
        pumping_ = false;
        retiredSocketClients_.clear();
    }
    CountdownsStep();
    DeferredLog::Flush();
}

void ClientBase::FixedUpdate() { JackpotTimersStep(); }

// ---- start-up breadcrumbs

std::string ClientBase::StartupTimeText() { return StringFormat::Format("{0}", engine::Time::realtimeSinceStartup()); }

void ClientBase::RecordStartupStep(std::int32_t step, bool withTime) {
    MainController::GameStep = step;
    MainController::GameStepMsg += StringFormat::Format("[{0}-{1}]", step, withTime ? StartupTimeText() : "");
    RaiseStartupStep(step);
}

void ClientBase::AppendStartupError(std::string_view suffix) {
    MainController::GameStepMsg +=
        StringFormat::Format("[{0}-{1}]", MainController::GameStep, StartupTimeText() + std::string(suffix));
    std::string_view reason = suffix;
    if (reason.starts_with('_')) reason.remove_prefix(1);
    RaiseStartupStep(MainController::GameStep, std::string(reason));
}

void ClientBase::RaiseStartupStep(std::int32_t step, std::optional<std::string> failureReason, bool isFinal) {
    auto data = std::make_shared<StartupStepEventData>();
    data->Step = step;
    data->FailureReason = std::move(failureReason);
    data->IsFinal = isFinal;
    Dispatcher::Dispatch(NetEvents::StartupStep, std::move(data));
}
