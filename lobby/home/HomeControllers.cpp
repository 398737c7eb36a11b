/*
 * Controls the lobby scene: it sets the scene up, slides between the main strip and the
 * favourites, and passes login, purchase, lost connection and back key on to the part concerned. A
 * finished login leads to OnLoginEndProcess, which paints the bottom bar and begins the login
 * chain, while MainStripBuild waits on its own for the configuration and the join reply.
 * FrontCount above zero marks the lobby as busy. The slide is begun by the bottom bar, which flips
 * BottomBarHome::IsFavo and then raises the click event handled here, so that flag must be set
 * before the event.
 */
#include "lobby/home/HomeControllers.h"

#include "app/bus/EventNames.h"
#include "app/config/IdsModel.h"
#include "app/log/Debugger.h"
#include "app/payloads/FavoMachineClickEventData.h"
#include "app/payloads/UnloadAndGCData.h"
#include "app/replies/Svr_StoreBuySucessEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/LoadingControllers.h"
#include "app/scenes/MainController.h"
#include "app/services/IGameScreen.h"
#include "app/services/ServiceSlot.h"
#include "app/text/StringFormat.h"
#include "lobby/home/BottomBarHome.h"
#include "lobby/home/HomeLoginChain.h"
#include "lobby/home/HomeTimeLimitStores.h"
#include "lobby/tiles/SlotMachineItem.h"
#include "lobby/tiles/SlotMachineItemManager.h"
#include "lobby/tiles/SlotMachineItemManager_FavoMachines.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/IStoreScenes.h"
#include "ui/UiEvents.h"

using AppUtilities::Debugger;

namespace {

constexpr int kFramesPerSecond = 45;
constexpr float kReferenceHeight = 720.0f;

// Ends running tweens on both the rect and its transform, because a slide may have been started on
// either. Without this, a quick change of direction would leave two tweens pulling the same panel
// apart.
void KillAndMoveY(engine::RectTransform* rect, float y, float seconds, bool anchored) {
    if (rect == nullptr) return;
    tween::TweenManager::Kill(tween::TargetOf(rect));
    tween::TweenManager::Kill(rect->transform());
    if (anchored) {
        tween::AnchorPosYTo(rect, y, seconds)->SetUpdate(true);
    } else {
        tween::LocalMoveYTo(rect->transform(), y, seconds)->SetUpdate(true);
    }
}

engine::RectTransform* RectOf(engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Lifecycle

void HomeControllers::Awake() {
    BaseSceneController::Awake();
    Instance = this;
    // With vertical sync off, the target of 45 frames a second sets the pace instead of the
    // display.
    engine::Application::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(kFramesPerSecond);
    ++HomeShowCount;
    registrations_ = {
        {EventName::LoginLoading, {this, &HomeControllers::OnLoginLoading}},
        {EventName::LoginLoadingComplete, {this, &HomeControllers::OnLoginLoadingComplete}},
        {NetEvents::Svr_StoreBuySucess, {this, &HomeControllers::OnSvr_StoreBuySucess}},
        {"ClientUpdateTip", {this, &HomeControllers::OnClientUpdateTip}},
        {UiEvents::FavoMachinesClick, {this, &HomeControllers::OnFavoMachinesClick}},
        {NetEvents::Unconnection, {this, &HomeControllers::OnConnectionLost}},
        {NetEvents::LoadingLoginLost, {this, &HomeControllers::OnConnectionLost}},
    };
    for (const auto& registration : registrations_) Dispatcher::Register(registration.event, registration.handler);
    ServiceSlot<IGameScreen>::Get().SetIsGameVertical(false);
    lobbyService_.Install();
}

void HomeControllers::Start() {
    BaseSceneController::Start();
    if (bgContainerRectTransform != nullptr) {
        const float ratio = ConfigSceneModel::RatioScreen();
        bgContainerRectTransform->transform()->SetLocalScale({ratio, ratio, ratio});
    }
    // If the zone was joined before this scene began, the event is raised here, so that its
    // listeners, this class and the bottom bar among them, set themselves up in the new lobby too.
    if (ClientBase::JoinZoneResp_N) Dispatcher::Dispatch(EventName::LoginLoadingComplete);
    IsOnLoginEndProcessComplete = false;
    FrontCount = 0;
    SlotMachineItem::IsToGame = false;
    if (BottomBarHome::IsFavoToGame) {
        // Used up at once, so a later lobby start does not open the favourites again.
        BottomBarHome::IsFavoToGame = false;
        StartCoroutine(FavoReopen());
    }
    StartCoroutine(MainStripBuild());
}

void HomeControllers::OnView() {
    BaseSceneController::OnView();
    // Undoes what a machine may have left behind: the playing flag and a changed game speed.
    GamePlayControllers::IsPlaying = false;
    MainController::SetGameSpeed(1.0f);
    Intial();
}

void HomeControllers::OnDestroy() {
    for (const auto& registration : registrations_) Dispatcher::Unregister(registration.event, registration.handler);
    // Ends slides and waits that would otherwise go on using the lobby's objects.
    StopAllCoroutines();
    // Entering a machine from the favourites strip takes the view down with the lobby; the return opens it again.
    if (favoReported_) engine::ScreenListener::Get().Closed("FavoMachines");
    favoReported_ = false;
    if (Instance == this) Instance = nullptr;
    lobbyService_.Uninstall();
    auto data = std::make_shared<UnloadAndGCData>();
    // Asks for the unload one second later rather than at once.
    data->NoDelay = false;
    data->Delay = 1.0f;
    Dispatcher::Dispatch(EventName::UnloadAndGC, data);
}

engine::Routine HomeControllers::FavoReopen() {
    // After the bottom bar's own start, which sets it to all machines.
    co_await engine::NextFrame();
    // OnFavoBtn toggles, so it opens the favourites only from false, the value
    // BottomBarHome::Start has just set. Passing true also gets past the button's lock.
    if (BottomBarHome_N != nullptr) BottomBarHome_N->OnFavoBtn(true);
}

// Both conditions must hold before the strip is filled; they may come true in either order.
engine::Routine HomeControllers::MainStripBuild() {
    engine::WaitUntil ready(
        [] { return ClientBase::IsConfigSettingSetFromNet && ClientBase::JoinZoneResp_N != nullptr; });
    co_await ready;
    if (SlotMachineItemManager_N != nullptr) SlotMachineItemManager_N->Intial();
}

void HomeControllers::Intial() {
    HomeShowCount = 0;
    FrontCount = 0;
    // The time-limited store entries leave the strip's head.
    if (LoginChain_N != nullptr && LoginChain_N->TimeLimitStores != nullptr)
        LoginChain_N->TimeLimitStores->OnStoreSpecialTimeLimitEnd(nullptr);
    // Type 0 is the strip's normal place, so nothing is moved when it is there already.
    if (SlotMachineItemManagerType != 0 && gameObject()->activeInHierarchy())
        StartCoroutine(SlotMachineItemManager_TransformRefresh(0));
}

bool HomeControllers::IsBusy() const {
    const MainController* root = MainController::Instance;
    const bool popup = root != nullptr && root->CurrentScene != nullptr && root->CurrentScene->IsPopup;
    return popup || FrontCount > 0;
}

// Without a lobby the answer is busy, so a caller that waits for a free lobby holds back.
bool HomeControllers::LobbyBusy() { return Instance == nullptr || Instance->IsBusy(); }

engine::Routine HomeControllers::SlotMachineItemManager_TransformRefresh(std::int32_t Type) {
    // Remembered so that Intial can tell whether the strip has to be moved back. The routine has
    // no wait and ends at once.
    SlotMachineItemManagerType = Type;
    if (SlotMachineItemManager_N != nullptr) SlotMachineItemManager_N->ItemManagerRectTransformRefresh(Type);
    co_return;
}

// ---------------------------------------------------------------------------------------------------------------
// Bus handlers

HomeControllers::Result HomeControllers::OnLoginLoading(std::shared_ptr<IEventData>) {
    StopAllCoroutines();
    if (LoginChain_N != nullptr) LoginChain_N->Stop();
    return nullptr;
}

HomeControllers::Result HomeControllers::OnLoginLoadingComplete(std::shared_ptr<IEventData>) {
    if (gameObject()->activeInHierarchy()) OnLoginEndProcess();
    return nullptr;
}

void HomeControllers::OnLoginEndProcess() {
    // Passing true reopens the countdown latch, so Update follows the hourly data again after each
    // login.
    if (BottomBarHome_N != nullptr) BottomBarHome_N->BonusHourlySet(true);
    if (LoginChain_N != nullptr) LoginChain_N->Begin();
    IsOnLoginEndProcessComplete = true;
}

bool HomeControllers::BackKeyFrontPanel() { return LoginChain_N != nullptr && LoginChain_N->BackKey(); }

HomeControllers::Result HomeControllers::OnConnectionLost(std::shared_ptr<IEventData>) {
    if (LoginChain_N != nullptr) LoginChain_N->ClosePanels();
    // Comes after the panels are closed, so FrontCount ends at 0 whatever closing them did to it.
    Intial();
    return nullptr;
}

HomeControllers::Result HomeControllers::OnSvr_StoreBuySucess(std::shared_ptr<IEventData> data) {
    // While a store is showing, the lobby does not raise the balance update itself.
    if (ServiceSlot<IStoreScenes>::Get().IsAnyStoreShowing()) return nullptr;
    auto bought = std::dynamic_pointer_cast<Svr_StoreBuySucessEventData>(data);
    // The event may come without its payload or with another type; the reply kept in ClientBase
    // then stands in.
    if (bought == nullptr) bought = ClientBase::Svr_StoreBuySucessEventData_N;
    if (bought == nullptr || bought->Svr_ChipsUpdateEventData_N == nullptr) return nullptr;
    Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, bought->Svr_ChipsUpdateEventData_N);
    Debugger::Warn(StoreBuyWarning);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Client-update panel

HomeControllers::Result HomeControllers::OnClientUpdateTip(std::shared_ptr<IEventData>) {
    if (ClientUpdateRect == nullptr) return nullptr;
    ClientUpdateRect->SetActive(true);
    if (ClientUpdateBgRect != nullptr) {
        tween::TweenManager::Kill(ClientUpdateBgRect->transform());
        // Starts from nothing and grows to full size in 0.45 s with a slight overshoot. An older
        // scale tween is ended first, or it would work against the new one.
        ClientUpdateBgRect->transform()->SetLocalScale(engine::Vector3::zero());
        tween::ScaleTo(ClientUpdateBgRect->transform(), 1.0f, 0.45f)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    ++FrontCount;
    engine::ScreenListener::Get().Opened("ClientUpdate");
    return nullptr;
}

void HomeControllers::OnClientUpdateOk() {
    // The market scheme opens the app's page in the store on an Android device.
    engine::Application::OpenURL(StringFormat::Format("market://details?id={0}", std::string(IdsModel::PackName)));
    OnClientUpdateClose();
}

void HomeControllers::OnClientUpdateClose() {
    if (ClientUpdateRect != nullptr) ClientUpdateRect->SetActive(false);
    --FrontCount;
    engine::ScreenListener::Get().Closed("ClientUpdate");
}

// ---------------------------------------------------------------------------------------------------------------
// Back key

void HomeControllers::OnBackKeyPressed() {
    // One press closes one thing, tried in this order: login tip, login chain panel, update panel,
    // favourites. Only when none of them is open does the quit popup appear.
    LoadingControllers* loading = LoadingControllers::Instance;
    if (loading != nullptr && loading->FacebookLoginTip != nullptr && loading->FacebookLoginTip->activeSelf()) {
        loading->OnLaterBtn();
        return;
    }
    if (BackKeyFrontPanel()) return;
    if (ClientUpdateRect != nullptr && ClientUpdateRect->activeSelf()) {
        OnClientUpdateClose();
        return;
    }
    if (BottomBarHome::IsFavo && BottomBarHome_N != nullptr) {
        // False keeps the button's lock in force: a press during the lock does nothing, and the
        // return keeps it from reaching the quit popup.
        BottomBarHome_N->OnFavoBtn(false);
        return;
    }
    Popup(ConfigSceneModel::QuitNativeAd);
}

// ---------------------------------------------------------------------------------------------------------------
// Favourites slide

HomeControllers::Result HomeControllers::OnFavoMachinesClick(std::shared_ptr<IEventData> data) {
    const auto click = std::dynamic_pointer_cast<FavoMachineClickEventData>(data);
    // An event without the expected payload gets the normal duration.
    const float seconds = click && click->IsGameBack ? FavoSlideSecondsGameBack : FavoSlideSeconds;
    const float r = ConfigSceneModel::RatioScreenOriginal();
    const bool opening = BottomBarHome::IsFavo;
    engine::RectTransform* middle = RectOf(MiddleGo);
    engine::RectTransform* favoMiddle = RectOf(Middle_FavoMachinesGo);
    if (opening) {
        // Opening sends the main panels up by one scaled height and brings the favourites to 0;
        // closing reverses both. With a ratio of 1.25 the distance is 900.
        KillAndMoveY(bgRectTransform, r * kReferenceHeight, seconds, true);
        KillAndMoveY(middle, r * kReferenceHeight, seconds, false);
        // Switched on before the move, since FavoSlideEnd turned these off after the last closing
        // and the slide would go unseen.
        if (bg_FavoMachinesRectTransform != nullptr) bg_FavoMachinesRectTransform->gameObject()->SetActive(true);
        if (Middle_FavoMachinesGo != nullptr) Middle_FavoMachinesGo->SetActive(true);
        KillAndMoveY(bg_FavoMachinesRectTransform, 0.0f, seconds, false);
        KillAndMoveY(favoMiddle, 0.0f, seconds, false);
        if (SlotMachineItemManager_FavoMachines_N != nullptr) SlotMachineItemManager_FavoMachines_N->Intial();
        engine::ScreenListener::Get().Opened("FavoMachines");
        // Lets OnDestroy report the view as closed when the lobby goes while favourites are open,
        // without a second report after a normal closing.
        favoReported_ = true;
    } else {
        KillAndMoveY(bgRectTransform, 0.0f, seconds, true);
        KillAndMoveY(middle, 0.0f, seconds, false);
        KillAndMoveY(bg_FavoMachinesRectTransform, r * -kReferenceHeight, seconds, false);
        KillAndMoveY(favoMiddle, r * -kReferenceHeight, seconds, false);
        engine::ScreenListener::Get().Closed("FavoMachines");
        favoReported_ = false;
    }
    if (gameObject()->activeInHierarchy()) StartCoroutine(FavoSlideEnd(opening, seconds));
    return nullptr;
}

// The edit button goes a frame after closing begins, but appears only when the opening slide is
// over.
engine::Routine HomeControllers::FavoSlideEnd(bool opening, float seconds) {
    co_await engine::NextFrame();
    if (!opening && BottomBarHome_N != nullptr && BottomBarHome_N->FavoEdit_Btn != nullptr)
        BottomBarHome_N->FavoEdit_Btn->SetActive(false);
    co_await engine::WaitForSecondsRealtime(seconds);
    // Reads the flag again instead of trusting opening, as the player may have turned back during
    // the wait. If favourites were reopened while a closing slide ran, clearing the strip here
    // would empty the view now on screen.
    if (!BottomBarHome::IsFavo) {
        if (SlotMachineItemManager_FavoMachines_N != nullptr)
            SlotMachineItemManager_FavoMachines_N->ClearSlotMachineItem();
        if (bg_FavoMachinesRectTransform != nullptr) bg_FavoMachinesRectTransform->gameObject()->SetActive(false);
        if (Middle_FavoMachinesGo != nullptr) Middle_FavoMachinesGo->SetActive(false);
    }
    if (BottomBarHome_N != nullptr && BottomBarHome_N->FavoEdit_Btn != nullptr)
        BottomBarHome_N->FavoEdit_Btn->SetActive(BottomBarHome::IsFavo);
}
