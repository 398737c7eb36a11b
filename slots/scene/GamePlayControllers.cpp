/*
 * Runs the slot game scene from wake-up to teardown. Once IsGameStart is set, the per-frame
 * GamePlayProcess moves the start-up forward through class-wide flags: join the room, build the
 * machine, then announce completion and start the background jobs. Bus events report the joined
 * room and the finished machine, and their handlers set the flags that the sequence waits for.
 * Other handlers turn purchases, level-ups and video bonuses into chip updates and coin flights.
 * Awake registers the handlers and services, and OnDestroy removes them and resets the flags for
 * the next entry.
 */
#include "slots/scene/GamePlayControllers.h"

#include <algorithm>
#include <cctype>

#include "app/bus/BusHandlers.h"
#include "app/bus/Dispatcher.h"
#include "app/bus/EventNames.h"
#include "app/config/ConfigSettingModel.h"
#include "app/configrecords/FacebookLoginGuide.h"
#include "app/configrecords/PromoteConfig.h"
#include "app/configrecords/SlotMachineConfig.h"
#include "app/log/Debugger.h"
#include "app/payloads/BonusVideoEventData.h"
#include "app/payloads/CoinGetEffectEventData.h"
#include "app/payloads/UnloadAndGCData.h"
#include "app/player/PromoteData.h"
#include "app/player/SlotMachineData.h"
#include "app/player/UserModel.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_ExpsLevelUpEventData.h"
#include "app/replies/Svr_StoreBuySucessEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/LoadingControllers.h"
#include "app/scenes/MainController.h"
#include "app/services/IAttribution.h"
#include "app/services/IGuideService.h"
#include "app/services/IPurchaseService.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LowerCase.h"
#include "app/text/StringFormat.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/templates/ObjectTemplate.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Input.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/scene/ICoinFlights.h"
#include "slots/scene/INewUserGuide.h"
#include "slots/scene/IStoreScenes.h"
#include "ui/UiEvents.h"
#include "ui/topbar/TopBar.h"

namespace {

// Where the level-up and video coin flights end: the top bar's coin icon, when a bar is up.
engine::Transform* TopBarCoinIcon() {
    if (TopBar::Instance == nullptr || TopBar::Instance->CoinIma == nullptr) return nullptr;
    return TopBar::Instance->CoinIma->transform();
}

constexpr const char* kSvrSend = NetEvents::Svr_Send;
constexpr const char* kSvrReceive = NetEvents::Svr_Receive;
constexpr const char* kEnterGameLoadingComplete = EventName::EnterGameLoadingComplete;
constexpr const char* kSvrChipsUpdate = NetEvents::Svr_ChipsUpdate;
constexpr char kWelcomeOfferClose[] = "welcomeoffer_closestore_1";
constexpr char kVideoPlace[] = "BottomBar_GamePlay";
constexpr char kFacebookLoginGuide[] = "FacebookLoginGuide";

using Method = GamePlayControllers::EventResult (GamePlayControllers::*)(GamePlayControllers::EventResult);

// RegisterHandlers uses this one table both to add and to remove, so a new entry is registered in
// Awake and taken off in OnDestroy without further code.
constexpr BusHandler<Method> kHandlers[] = {
    {NetEvents::Svr_GameRoomJoined, &GamePlayControllers::OnGameRommJoinDone},
    {SlotEvents::SlotMachineBuildDone, &GamePlayControllers::OnSlotMachineBuildDone},
    {kEnterGameLoadingComplete, &GamePlayControllers::OnEnterGameComplete},
    {NetEvents::Svr_StoreBuySucess, &GamePlayControllers::OnSvr_StoreBuySucessCollect},
    {UiEvents::LevelUpCollect, &GamePlayControllers::OnLevelUpCollect},
    {SlotEvents::BonusVideoCollect, &GamePlayControllers::OnBonusVideoCollect},
};

ClientBase* Client() { return ClientGameSlot::Instance.get(); }

void UnloadAndGC(float delay) {
    auto data = std::make_shared<UnloadAndGCData>();
    data->NoDelay = false;
    data->Delay = delay;
    Dispatcher::Dispatch(EventName::UnloadAndGC, data);
}

// Holds a coroutine until the configuration has come from the net. There is no time limit: a
// caller stays suspended until the flag is set or its coroutine is stopped.
engine::WaitUntil ConfigFromNet() {
    return engine::WaitUntil([] { return ClientBase::IsConfigSettingSetFromNet; });
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Class-wide state

void GamePlayControllers::GameStartIntial() {
    // Clears what belongs to a single entry into the scene. GameRommId and
    // SlotMachineBundleVersion are left as they are; ResetAll resets those too.
    IsGameStart = false;
    IsGameVertical = false;
    IsGameRommJoinStart = false;
    IsGameRommJoinDone = false;
    IsSlotMachineDone = false;
    IsGameStartComplete = false;
    IsSlotMachineStart = false;
    IsSlotMachineInLocal = false;
    SlotMachineBundleName.clear();
    SlotMachineAssetName.clear();
}

void GamePlayControllers::ResetAll() {
    // Has to come first: it sets IsSlotMachineInLocal to false and empties SlotMachineAssetName,
    // and the lines below then give both their defaults for the local machine.
    GameStartIntial();
    Instance = nullptr;
    IsPlaying = false;
    MiddleScaleRatio = 1.0f;
    GameRommId = 0;
    GameRommCode = 0;
    IsSlotMachineInLocal = true;
    SlotMachineBundleVersion = 0;
    SlotMachineAssetName = "slotmachine_1";
}

// ---------------------------------------------------------------------------------------------------------------
// Lifecycle

void GamePlayControllers::Awake() {
    BaseSceneController::Awake();
    Instance = this;
    IsPlaying = true;
    engine::Application::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(45);
    RegisterHandlers(true);
    // The slots receive pointers to members of this object, so each of the four installs needs its
    // matching uninstall in OnDestroy before the object goes away.
    ServiceSlot<ISlotMachineStage>::Install(&stage_);
    ServiceSlot<ITopBarMachine>::Install(&topBarMachine_);
    ServiceSlot<ISlotMachineServices>::Install(&services_);
    ServiceSlot<IGameSceneView>::Install(&view_);
    // Reads IsGameVertical as it stands now, so the orientation has to be chosen before the scene
    // wakes.
    Resolution();
}

void GamePlayControllers::Resolution() {
    if (CurCanvasScaler != nullptr) {
        CurCanvasScaler->referenceResolution =
            IsGameVertical ? engine::Vector2(720.0f, 1280.0f) : engine::Vector2(1280.0f, 720.0f);
    }
    const auto show = [](const engine::Ref<engine::GameObject>& object, bool active) {
        if (object != nullptr) object->SetActive(active);
    };
    // The two pairs are switched by opposite conditions, so for either orientation one pair of
    // bars is active and the other is not.
    show(BottomBarRect, !IsGameVertical);
    show(TopBarRect, !IsGameVertical);
    show(BottomBarRect_V, IsGameVertical);
    show(TopBarRect_V, IsGameVertical);
}

void GamePlayControllers::Start() {
    BaseSceneController::Start();
    // The middle area shrinks with the screen ratio but never grows past the cap. In portrait a
    // ratio of 0.9 gives 0.9 and a ratio of 1.2 gives 1.0; in landscape MiddleScaleCap takes the
    // place of the 1.0.
    MiddleScaleRatio = std::min(ConfigSceneModel::RatioScreenOriginal(), IsGameVertical ? 1.0f : MiddleScaleCap);
    if (Middle != nullptr) {
        Middle->transform()->SetLocalScale(engine::Vector3(MiddleScaleRatio, MiddleScaleRatio, MiddleScaleRatio));
    }
    TopBar::AutoShowInterstitial_placementID = "goto_game";
}

void GamePlayControllers::Update() {
    OrientationUpdate();
    BaseSceneController::Update();
    GamePlayProcess();
}

void GamePlayControllers::OnBackKeyPressed() {
    BaseSceneController::OnBackKeyPressed();
    Dispatcher::Dispatch(UiEvents::BackToHome);
}

void GamePlayControllers::OnDestroy() {
    RegisterHandlers(false);
    GameRommCode = 0;
    IsPlaying = false;
    StopAllCoroutines();
    MainController::DataSave();
    // Must run before GameStartIntial, which empties SlotMachineBundleName. The name is already
    // empty for a machine built without a bundle name, and then there is nothing to unload.
    if (!SlotMachineBundleName.empty())
        ServiceSlot<IBundleService>::Get().UnloadAssetBundle(SlotMachineBundleName, true);
    UnloadAndGC(0.0f);
    GameStartIntial();
    SlotMachine = nullptr;
    ServiceSlot<ISlotMachineStage>::Uninstall(&stage_);
    ServiceSlot<IGameSceneView>::Uninstall(&view_);
    ServiceSlot<ITopBarMachine>::Uninstall(&topBarMachine_);
    ServiceSlot<ISlotMachineServices>::Uninstall(&services_);
    // Another controller may already have entered itself here, so the pointer is cleared only when
    // it still names this object.
    if (Instance == this) Instance = nullptr;
    TopBar::AutoShowInterstitial_placementID = "goto_lobby";
}

void GamePlayControllers::RegisterHandlers(bool add) { RegisterBusHandlers(this, kHandlers, add); }

// ---------------------------------------------------------------------------------------------------------------
// Orientation

void GamePlayControllers::OrientationUpdate() {
    if (IsGameVertical) return;
    if (LoadingControllers::IsLoading) {
        // Loading keeps the countdown at its full length, so the first check comes one whole
        // interval after loading has ended.
        OrientationUpdateDelay = OrientationUpdateDelaySet;
        return;
    }
    OrientationUpdateDelay -= engine::Time::unscaledDeltaTime();
    if (OrientationUpdateDelay > 0.0f) return;
    // Swaps the two landscape sides when the reading passes the threshold. From LandscapeLeft the
    // screen goes to LandscapeRight, and from any other orientation to LandscapeLeft.
    if (engine::Input::acceleration().y > OrientationFlipY) {
        const bool left = engine::Screen::orientation() == engine::ScreenOrientation::LandscapeLeft;
        engine::Screen::SetOrientation(left ? engine::ScreenOrientation::LandscapeRight
                                            : engine::ScreenOrientation::LandscapeLeft);
    }
    // Reloaded with or without a flip, which limits the screen to one flip per interval.
    OrientationUpdateDelay = OrientationUpdateDelaySet;
}

// ---------------------------------------------------------------------------------------------------------------
// Start-up sequence

void GamePlayControllers::GamePlayProcess() {
    // Called every frame, so each step is guarded by a flag that is set before its work starts;
    // without that, the next frame would start the same coroutine again. The steps follow each
    // other in one pass, so a step whose condition already holds does not wait for another frame.
    if (!IsGameStart) return;
    if (!IsGameRommJoinStart) {
        IsGameRommJoinStart = true;
        Dispatcher::Dispatch(kSvrSend);
        // A client that does not exist yet gets no delay here; OnGameRommJoinStart waits for it to
        // appear.
        if (ClientBase* client = Client()) client->ConnectLostDelay = RoomJoinWatchdogSeconds;
        StartCoroutine(OnGameRommJoinStart());
    }
    if (!IsGameRommJoinDone) return;
    if (!IsSlotMachineStart) {
        IsSlotMachineStart = true;
        Dispatcher::Dispatch(kSvrSend);
        StartCoroutine(OnSlotMachineStart());
    }
    // IsSlotMachineDone comes from the SlotMachineBuildDone event and not from the end of the
    // build coroutine, so a machine that is placed but has not reported itself built does not
    // complete the start-up.
    if (IsSlotMachineDone && !IsGameStartComplete) {
        IsGameStartComplete = true;
        // OnEnterGameComplete in this class listens to this event too and starts the new user
        // guide when the player needs it.
        Dispatcher::Dispatch(kEnterGameLoadingComplete);
        Dispatcher::Dispatch(kSvrReceive);
        StartCoroutine(OnStoreIntial());
        StartCoroutine(OnBonusVideoDetect());
        StartCoroutine(OnSlotMachineItemLoadingBuildServer());
    }
}

// Asks for the client anew on every frame, because it may appear or be replaced during the wait.
// The room is entered only with a connected and logged-in client, and the sequence goes on when
// OnGameRommJoinDone hears of the joined room.
engine::Routine GamePlayControllers::OnGameRommJoinStart() {
    while (Client() == nullptr || !Client()->IsConnectedLogined) co_await engine::NextFrame();
    Client()->RoomEnter_SlotId(GameRommId);
}

engine::Routine GamePlayControllers::OnSlotMachineStart() {
    if (IsSlotMachineInLocal) {
        SlotMachineBuildLocal();
    } else {
        co_await SlotMachineBuildServer();
    }
}

// Both build paths end here. A local machine keeps the position stored in its template, while one
// from a bundle is moved to the origin of Middle.
void GamePlayControllers::PlaceMachine(engine::GameObject* machine, bool keepLocalPosition) {
    SlotMachine = machine;
    engine::Transform* t = machine->transform();
    // The parent is set before position and scale, since both are meant relative to Middle.
    if (Middle != nullptr) t->SetParent(Middle->transform(), false);
    if (!keepLocalPosition) t->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    // A local scale of one lets the machine take its size from Middle alone: with MiddleScaleRatio
    // at 0.9 it is shown at 0.9.
    t->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
}

void GamePlayControllers::SlotMachineBuildLocal() {
    const auto machineTemplate =
        engine::ObjectTemplate::Load(StringFormat::Format("SlotMachines/{0}", SlotMachineAssetName));
    if (!machineTemplate) return;
    if (engine::GameObject* machine = machineTemplate->Instantiate()) PlaceMachine(machine, true);
}

engine::Routine GamePlayControllers::SlotMachineBuildServer() {
    co_await ConfigFromNet();
    co_await engine::WaitForSecondsRealtime(0.01f);
    SlotMachineRequest = ServiceSlot<IBundleService>::Get().LoadAssetAsync(
        "", SlotMachineBundleName, SlotMachineBundleVersion, SlotMachineAssetName, engine::BundleAssetKind::Template);
    AppUtilities::Debugger::Warn("DownloadSlotMachine");
    // The local copy keeps the load alive for the whole wait. The lambda below holds only a raw
    // pointer, which would dangle if the member were replaced and nothing else owned the load.
    const std::shared_ptr<IBundleLoad> request = SlotMachineRequest;
    if (request == nullptr) co_return;
    engine::WaitUntil done([load = request.get()] { return load->IsDone(); });
    co_await done;
    const auto asset = request->GetAsset<engine::TemplateAsset>();
    // A finished load is not necessarily a successful one, so the asset is checked separately
    // after the wait.
    if (asset == nullptr) {
        AppUtilities::Debugger::Error("The machine {0} did not load from its bundle {1}", SlotMachineAssetName,
                                      SlotMachineBundleName);
        co_return;
    }
    if (engine::GameObject* machine = asset->Instantiate()) PlaceMachine(machine, false);
}

// ---------------------------------------------------------------------------------------------------------------
// Background jobs once the machine stands

engine::Routine GamePlayControllers::OnStoreIntial() {
    // The waits add up: the store request goes out after one second, the WelcomeOffer download
    // starts after two and the BankruptOffer download after three, which keeps the jobs from all
    // starting at once.
    co_await engine::WaitForSecondsRealtime(1.0f);
    // IsToGetStoreData is set with the first request and blocks further ones for as long as it
    // stays set.
    if (!ServiceSlot<IPurchaseService>::Get().IsIAPIntial() && !IsToGetStoreData) {
        IsToGetStoreData = true;
        if (ClientBase* client = Client()) {
            client->Store_Items();
            client->Store_PromoteItems();
        }
    }
    co_await engine::WaitForSecondsRealtime(1.0f);
    StartCoroutine(PromotePreDownload("WelcomeOffer"));
    co_await engine::WaitForSecondsRealtime(1.0f);
    StartCoroutine(PromotePreDownload("BankruptOffer"));
}

// Fetches a promotion's bundle ahead of its use. The name is taken by value because the coroutine
// lives on after the caller's argument is gone. It also decides which set of config, record and
// request members is filled, so the two offers can download side by side without overwriting each
// other.
engine::Routine GamePlayControllers::PromotePreDownload(std::string name) {
    const bool welcome = name == "WelcomeOffer";
    std::shared_ptr<PromoteConfig> config = ConfigSettingModel::PromoteConfigGet(name);
    (welcome ? PromoteConfig_WelcomeOffer : PromoteConfig_BankruptOffer) = config;
    if (config == nullptr || !config->PromoteName) co_return;
    // The bundle goes by the lower-case name while the asset inside keeps its spelling: for a
    // PromoteName of Offer_A, the asset Offer_A is loaded from the bundle offer_a.
    const std::string bundle = LowerCase(*config->PromoteName);
    const auto user = UserModel::Instance();
    std::shared_ptr<PromoteData> record = user ? user->PromoteDataGet(config->PromoteName) : nullptr;
    (welcome ? PromoteData_WelcomeOffer : PromoteData_BankruptOffer) = record;
    // Checked after the config and record members are filled, so those are available even when
    // nothing has to be downloaded.
    if (ServiceSlot<IBundleService>::Get().IsVersionCached("Promote", bundle, config->PromoteVersion)) co_return;
    co_await ConfigFromNet();
    // The welcome offer goes on only with exactly one entry under this key: none or two end the
    // routine. The bankrupt offer skips the test.
    if (welcome && Client() != nullptr && Client()->PromoteInfoGet(kWelcomeOfferClose).size() != 1) co_return;
    // Keeps promotions from crowding other downloads. With a maximum of 2, two running downloads
    // make it look again every 0.2 seconds, and it goes on once the count is down to one.
    while (ServiceSlot<IBundleService>::Get().DownloadingCount() >= PromoteDownloadsMax)
        co_await engine::WaitForSecondsRealtime(0.2f);

    std::shared_ptr<IBundleLoad> request = ServiceSlot<IBundleService>::Get().LoadAssetAsync(
        "Promote", bundle, config->PromoteVersion, *config->PromoteName, engine::BundleAssetKind::Template);
    (welcome ? PromoteRequest_WelcomeOffer : PromoteRequest_BankruptOffer) = request;
    AppUtilities::Debugger::Log("Download {0}-{1}", *config->PromoteName, config->PromoteVersion);
    if (request == nullptr) co_return;
    engine::WaitUntil done([load = request.get()] { return load->IsDone(); });
    co_await done;
    if (request->Asset() == nullptr) co_return;  // not recorded: tried again at the next entry
    // Written only after the asset has really loaded, so the record never names a version whose
    // load failed.
    if (record != nullptr) record->PromoteVersion = config->PromoteVersion;
    (welcome ? PromoteRequest_WelcomeOffer : PromoteRequest_BankruptOffer) = nullptr;
    // Nothing is instantiated here. The load serves to have the bundle at hand later, so it is
    // released again at once.
    ServiceSlot<IBundleService>::Get().UnloadAssetBundle(bundle, false);
    AppUtilities::Debugger::Log("UnloadAssetBundle " + bundle);
    UnloadAndGC(1.0f);
}

engine::Routine GamePlayControllers::OnSlotMachineItemLoadingBuildServer() {
    // Both records are copied into locals, so the result is written to the machine this job began
    // with even if the class-wide pointers change during the waits.
    const std::shared_ptr<SlotMachineConfig> config = ClientBase::SlotMachineConfig_N;
    const std::shared_ptr<SlotMachineData> record = ClientBase::SlotMachineData_N;
    if (config == nullptr || record == nullptr) co_return;
    // Version becomes part of both names: a Version of 12 gives the asset
    // SlotMachineItemLoading_12 and the same name in lower case for the bundle.
    const std::string asset = StringFormat::Format("SlotMachineItemLoading_{0}", config->Version);
    const std::string bundle = LowerCase(asset);
    const std::int32_t version = config->MachineItemLoadingDownloadVersion;
    if (ServiceSlot<IBundleService>::Get().IsVersionCached("", bundle, version)) co_return;
    co_await ConfigFromNet();
    co_await engine::WaitForSecondsRealtime(2.0f);
    MachineItemLoadingRequest = ServiceSlot<IBundleService>::Get().LoadAssetAsync("", bundle, version, asset,
                                                                                  engine::BundleAssetKind::Template);
    AppUtilities::Debugger::Log("Download {0}-ItemLoading{1}", config->Version, version);
    const std::shared_ptr<IBundleLoad> request = MachineItemLoadingRequest;
    if (request != nullptr) {
        engine::WaitUntil done([load = request.get()] { return load->IsDone(); });
        co_await done;
        // Only a load that delivered its asset is recorded and saved. After a failure the record
        // stays as it was, while the clean-up below runs in both cases.
        if (request->Asset() != nullptr) {
            record->IsMachineItemLoadingDownloadComplete = true;
            record->MachineItemLoadingDownloadVersion = version;
            MainController::DataSave();
            AppUtilities::Debugger::Log("DownloadComplete {0}-ItemLoading{1}", config->Version, version);
        }
    }
    MachineItemLoadingRequest = nullptr;
    ServiceSlot<IBundleService>::Get().UnloadAssetBundle(bundle, false);
    UnloadAndGC(1.0f);
}

engine::Routine GamePlayControllers::OnBonusVideoDetect() {
    co_await engine::WaitForSecondsRealtime(2.0f);
    Dispatcher::Dispatch(SlotEvents::Svr_BonusVideoEnable);
}

// ---------------------------------------------------------------------------------------------------------------
// Bus handlers

GamePlayControllers::EventResult GamePlayControllers::OnGameRommJoinDone(EventResult) {
    // A rejoin arrives here as well. The flag is then already set, and IsSlotMachineStart keeps
    // GamePlayProcess from building a second machine.
    IsGameRommJoinDone = true;
    // A machine that stands plays on in the room joined anew (it took net's records when it took its seat).
    if (SlotMachineController* machine = LiveMachine()) machine->Session().Hand(MachineSession::Records::OfNet());
    return nullptr;
}

GamePlayControllers::EventResult GamePlayControllers::OnSlotMachineBuildDone(EventResult) {
    IsSlotMachineDone = true;
    return nullptr;
}

GamePlayControllers::EventResult GamePlayControllers::OnEnterGameComplete(EventResult) {
    const auto user = UserModel::Instance();
    if (user == nullptr || !user->NeedNewUserGuide) return nullptr;
    if (NewUserGuide_N != nullptr) NewUserGuide_N->SetActive(true);
    ServiceSlot<INewUserGuide>::Get().NewUserGuideStart();
    ServiceSlot<IAttribution>::Get().Track_RoveradSuccess();
    return nullptr;
}

GamePlayControllers::EventResult GamePlayControllers::OnSvr_StoreBuySucessCollect(EventResult data) {
    if (ServiceSlot<IStoreScenes>::Get().IsAnyStoreShowing()) return nullptr;
    // Each confirmation carries its own result (two may arrive in one frame); the stored one is the latest.
    auto bought = std::dynamic_pointer_cast<Svr_StoreBuySucessEventData>(data);
    // An event with no payload, or one of another type, falls back to the latest stored result.
    if (bought == nullptr) bought = ClientBase::Svr_StoreBuySucessEventData_N;
    if (bought == nullptr || bought->Svr_ChipsUpdateEventData_N == nullptr) return nullptr;
    Dispatcher::Dispatch(kSvrChipsUpdate, bought->Svr_ChipsUpdateEventData_N);
    AppUtilities::Debugger::Warn("GamePlay OnSvr_StoreBuySucessCollect ");
    return nullptr;
}

GamePlayControllers::EventResult GamePlayControllers::OnLevelUpCollect(EventResult data) {
    StartCoroutine(OnBonusLevelUpCollect(data));
    return nullptr;
}

// Holding the payload by value keeps it alive across the waits, after the dispatch that brought it
// has returned.
engine::Routine GamePlayControllers::OnBonusLevelUpCollect(std::shared_ptr<IEventData> data) {
    co_await engine::NextFrame();
    // This result is kept for the whole routine, so a further level-up during the flight does not
    // change which update is sent at the end.
    const auto levelUp = ClientBase::Svr_ExpsLevelUpEventData_N;
    if (levelUp == nullptr || levelUp->Svr_ChipsUpdateEventData_N == nullptr ||
        levelUp->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N == nullptr) {
        co_return;
    }
    const auto from = std::dynamic_pointer_cast<CoinGetEffectEventData>(data);
    ServiceSlot<ICoinFlights>::Get().EffectStart(
        IsGameVertical ? ICoinFlights::Flight::LevelUp_V : ICoinFlights::Flight::LevelUp,
        from ? std::optional<engine::Vector3>(from->StartPosition) : std::nullopt, TopBarCoinIcon());
    // The chip update is held back while the coins fly, so the balance does not change the moment
    // they set off.
    co_await engine::WaitForSecondsRealtime(1.4f);
    // The balance may have moved during the flight, so the current one replaces the figure in the
    // reply. If the reply said 5000 and the balance is 4800 by now, 4800 is sent. Without a zone
    // reply the original figure stays.
    if (ClientBase::JoinZoneResp_N != nullptr)
        levelUp->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->finalChips = ClientBase::JoinZoneResp_N->chips;
    Dispatcher::Dispatch(kSvrChipsUpdate, levelUp->Svr_ChipsUpdateEventData_N);
    StartCoroutine(OnFacebookLoginGuide());
}

engine::Routine GamePlayControllers::OnFacebookLoginGuide() {
    co_await engine::NextFrame();
    IGuideService& guide = ServiceSlot<IGuideService>::Get();
    const auto user = UserModel::Instance();
    const auto config = ConfigSettingModel::instance;
    const auto& zone = ClientBase::JoinZoneResp_N;
    // Only players without a Facebook id are considered; an id that is unset and one that is empty
    // count the same.
    if (user != nullptr && config != nullptr && config->FacebookLoginGuide != nullptr && zone != nullptr &&
        (!user->FacebookUserId || user->FacebookUserId->empty())) {
        const std::int64_t level = zone->game_level;
        // Both level conditions must hold. With MinLevel 5, LevelSpace 10 and the last guide shown
        // at level 5, level 14 is still too early and level 15 shows it again.
        if (level >= config->FacebookLoginGuide->MinLevel &&
            level >= user->FacebookLoginGuidePopLevel + config->FacebookLoginGuide->LevelSpace &&
            !guide.IsGuideShow()) {
            guide.ShowGuide(true, kFacebookLoginGuide);
            if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(ConfigSceneModel::Guide);
            // Remembering the level starts the next LevelSpace distance from here.
            user->FacebookLoginGuidePopLevel = level;
        }
    }
    // The end of the level-up effect is announced only after this guide has closed or another type
    // has taken its place. When no guide is showing the loop is skipped, so the event follows at
    // once.
    while (guide.IsGuideShow() && guide.GuideType() == kFacebookLoginGuide)
        co_await engine::WaitForSecondsRealtime(0.2f);
    Dispatcher::Dispatch(UiEvents::LevelUpEffectEnd);
}

GamePlayControllers::EventResult GamePlayControllers::OnBonusVideoCollect(EventResult data) {
    const auto& video = ClientBase::BonusVideoEventData_N;
    // A video watched at another place is ignored, and a missing place counts as empty text, which
    // does not match either.
    if (video == nullptr || video->VideoViewedPlace.value_or("") != kVideoPlace) return nullptr;
    const auto from = std::dynamic_pointer_cast<CoinGetEffectEventData>(data);
    // Only the coins are started here; unlike the level-up path, this handler sends no chip
    // update.
    ServiceSlot<ICoinFlights>::Get().EffectStart(
        IsGameVertical ? ICoinFlights::Flight::Video_V : ICoinFlights::Flight::Video,
        from ? std::optional<engine::Vector3>(from->StartPosition) : std::nullopt, TopBarCoinIcon());
    return nullptr;
}
