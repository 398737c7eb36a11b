/*
 * Builds both bonus pages under the lobby root and then acts as the go-between for them and the
 * lobby. Attach creates the objects and wires them to their page components; Start registers the
 * bus handlers and launches the coroutine that opens the daily page when the lobby has room for
 * it. Collect events come back over the bus, start a coin burst and, depending on the source, a
 * delayed coroutine for the video offer and an interstitial. The coroutines share the lobby's
 * FrontCount, which has to be lowered once for each daily page that raised it, whether the bonus
 * was collected or refused.
 */
#include "bonuses/BonusLobby.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/bus/BusHandlers.h"
#include "app/config/ConfigSettingModel.h"
#include "app/payloads/BonusVideoEventData.h"
#include "app/player/UserModel.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/MainController.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LowerCase.h"
#include "bonuses/BonusDaily.h"
#include "bonuses/BonusHourlySpin.h"
#include "events/LumoraEventsControllers.h"
#include "events/LumoraEventsScene.h"
#include "lobby/LobbyEvents.h"
#include "lobby/bundles/AssetBundleManager.h"
#include "lobby/home/BottomBarHome.h"
#include "lobby/home/HomeControllers.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SlotEvents.h"
#include "slots/scene/CoinFlight.h"
#include "slots/scene/GamePlayTipsLayout.h"
#include "slots/scene/IRewardedVideos.h"
#include "slots/scene/ParticlesCoinCollect.h"
#include "store/offers/StoreSpecialControllers.h"
#include "store/timelimit/StoreSpecialTimeLimitControllers.h"
#include "ui/topbar/TopBar.h"
#include "ui/widgets/RefusalNote.h"
#include "ui/widgets/WidgetLayout.h"

namespace {

using WidgetLayout::Label;
using WidgetLayout::Press;
using WidgetLayout::Rect;

constexpr int kLamps = 12;

engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 at = {},
                          engine::Vector2 size = {100.0f, 60.0f}) {
    return Rect(name, parent, at, size)->gameObject();
}

// The wheel every bonus wheel page has: the disc with its fifteen labels, the hub, the lamps, the spin button and
// the stop highlight, under `wheel`.
void WheelLayout(BonusWheelPage& page, engine::GameObject* wheel, engine::Button* spin) {
    // The labels are children of the disc, so a turn of the disc carries them along. The hub,
    // lamps and stop highlight are children of the wheel itself and keep their place.
    engine::GameObject* disc = Panel("MiddleGo", wheel, {}, {560.0f, 560.0f});
    disc->AddComponent<engine::Image>();
    page.MiddleGo = disc;
    engine::GameObject* labels = Panel("BonusTexContainer", disc, {}, {560.0f, 560.0f});
    page.BonusTexContainer = labels;
    // The lists are filled by appending, so label i sits at BonusTexList[i], the index the hourly
    // page writes amount i through. Running this twice for one page would leave the second set of
    // labels beyond the fifteen in use.
    for (int i = 0; i < BonusWheelPage::Slots; ++i)
        page.BonusTexList.emplace_back(Label("BonusTex" + std::to_string(i), labels));
    page.MiddleIma = Panel("MiddleIma", wheel, {}, {160.0f, 160.0f})->AddComponent<engine::Image>();
    page.MiddleSpr = engine::Sprite::Placeholder("WheelHub", 160.0f, 160.0f);
    page.MiddleMSpr = engine::Sprite::Placeholder("WheelHubMotion", 160.0f, 160.0f);
    engine::GameObject* lamps = Panel("LightOnList", wheel, {}, {600.0f, 600.0f});
    for (int i = 0; i < kLamps; ++i) page.LightOnList.emplace_back(Panel("LightOn" + std::to_string(i), lamps));
    page.SpinBtn = spin;
    page.SpinBtnEffect = Panel("SpinBtnEffect", spin->gameObject());
    page.StopEffect = Panel("StopEffect", wheel, {0.0f, 280.0f});
    page.StopEffect->SetActive(false);
}

using Method = BonusLobby::Result (BonusLobby::*)(std::shared_ptr<IEventData>);
// One table serves both registering and unregistering, so a handler added here is also removed in
// OnDestroy. The plain string names have to match the ones dispatched; "BonusHourlySpinCollect",
// for example, is sent by BonusHourlySpin::CollectProcess.
constexpr BusHandler<Method> kHandlers[] = {
    {"BonusDailyCollect", &BonusLobby::OnBonusDailyCollect},
    {LobbyEvents::BonusHourlyNormalCollect, &BonusLobby::OnBonusHourlyNormalCollect},
    {"BonusHourlySpinCollect", &BonusLobby::OnBonusHourlySpinCollect},
    {SlotEvents::BonusVideoCollect, &BonusLobby::OnBonusVideoCollect},
    {NetEvents::Svr_CommandRefused, &BonusLobby::OnCommandRefused},
};

}  // namespace

void BonusLobby::Attach(engine::GameObject& homeRoot) {
    auto* lobby = homeRoot.AddComponent<BonusLobby>();

    // The daily page: the day strip, the wheel and the collect panel.
    engine::GameObject* dailyRoot = Panel("BonusDaily", &homeRoot, {}, {1280.0f, 720.0f});
    // The component is added before its parts because its own fields supply their starting
    // positions, and the button actions below capture its pointer.
    auto* daily = dailyRoot->AddComponent<BonusDaily>();
    auto* dayRect = Rect("DayRect", dailyRoot, daily->DayTopPos, {1000.0f, 120.0f});
    daily->DayRect = dayRect;
    for (int i = 0; i < BonusDaily::Days; ++i) {
        // Seven cells, 140 apart and centred on the strip: i = 0 gives -420, i = 3 gives 0 and i =
        // 6 gives 420. The names count from 1, the lists from 0.
        engine::GameObject* cell = Panel("Day" + std::to_string(i + 1), dayRect->gameObject(),
                                         {-420.0f + 140.0f * static_cast<float>(i), 0.0f});
        daily->DayTexList.emplace_back(Label("DayTex", cell, {0.0f, 20.0f}));
        daily->MutiTexList.emplace_back(Label("MutiTex", cell, {0.0f, -20.0f}));
    }
    // The marker is a child of the strip, so it slides in with it and its position is measured in
    // the same space as the cells'.
    daily->DayNowRect = Rect("DayNowRect", dayRect->gameObject(), {}, {140.0f, 120.0f});
    daily->DayNowTex = Label("DayNowTex", daily->DayNowRect->gameObject(), {0.0f, 20.0f});
    daily->MutiNowTex = Label("MutiNowTex", daily->DayNowRect->gameObject(), {0.0f, -20.0f});
    auto* dailyWheel = Rect("WheelRect", dailyRoot, daily->WheelBottomPos, {600.0f, 600.0f});
    daily->WheelRect = dailyWheel;
    // The button hangs under the page's own root, so the captured page pointer belongs to one of
    // its ancestors. The spin button is made here and not in WheelLayout because its action calls
    // the concrete page.
    engine::Button* dailySpin = Press("SpinBtn", dailyWheel->gameObject(), {}, [daily] { daily->OnSpin(); })
                                    ->gameObject()
                                    ->GetComponent<engine::Button>();
    WheelLayout(*daily, dailyWheel->gameObject(), dailySpin);
    auto* collect = Rect("CollectRect", dailyRoot, {0.0f, 150.0f}, {700.0f, 260.0f});
    daily->CollectRect = collect;
    daily->BonusCollectTex = Label("BonusCollectTex", collect->gameObject(), {-200.0f, 40.0f});
    daily->MutiCollectTex = Label("MutiCollectTex", collect->gameObject(), {0.0f, 40.0f});
    daily->AmountCollectTex = Label("AmountCollectTex", collect->gameObject(), {200.0f, 40.0f});
    daily->CollectBtn = Press("CollectBtn", collect->gameObject(), {0.0f, -80.0f}, [daily] { daily->OnCollect(); })
                            ->gameObject()
                            ->GetComponent<engine::Button>();
    daily->FacebookShareRect = Panel("FacebookShareRect", collect->gameObject(), {250.0f, -80.0f});
    daily->CoinGetEffectStartPlaceHolder = Panel("CoinGetEffectStartPlaceHolder", collect->gameObject());
    dailyRoot->SetActive(false);
    lobby->BonusDaily_N = daily;

    // The hourly wheel page.
    engine::GameObject* hourlyRoot = Panel("BonusHourlySpin", &homeRoot, {}, {1280.0f, 720.0f});
    auto* hourly = hourlyRoot->AddComponent<BonusHourlySpin>();
    auto* hourlyWheel = Rect("WheelRect", hourlyRoot, hourly->WheelBottomPos, {600.0f, 600.0f});
    hourly->WheelRect = hourlyWheel;
    engine::Button* hourlySpin = Press("SpinBtn", hourlyWheel->gameObject(), {}, [hourly] { hourly->OnSpin(); })
                                     ->gameObject()
                                     ->GetComponent<engine::Button>();
    WheelLayout(*hourly, hourlyWheel->gameObject(), hourlySpin);
    // The coins of this page start from the wheel; on the daily page the placeholder sits in the
    // collect panel instead.
    hourly->CoinGetEffectStartPlaceHolder = Panel("CoinGetEffectStartPlaceHolder", hourlyWheel->gameObject());
    hourlyRoot->SetActive(false);
    lobby->BonusHourlySpin_N = hourly;

    // The collect bursts, over both pages.
    engine::GameObject* flights = Panel("CoinCollectEffects", &homeRoot, {}, {1280.0f, 720.0f});
    lobby->CoinCollectEffect_Daily =
        GamePlayTipsLayout::AttachCoinBurst(*flights, "CoinCollectEffect_Daily", CoinFlightFlyers);
    lobby->CoinCollectEffect_HourlyNormal =
        GamePlayTipsLayout::AttachCoinBurst(*flights, "CoinCollectEffect_HourlyNormal", CoinFlightFlyers);
    lobby->CoinCollectEffect_HourlySpin =
        GamePlayTipsLayout::AttachCoinBurst(*flights, "CoinCollectEffect_HourlySpin", CoinFlightFlyers);
    lobby->CoinCollectEffect_Video =
        GamePlayTipsLayout::AttachCoinBurst(*flights, "CoinCollectEffect_Video", CoinFlightFlyers);
}

void BonusLobby::Awake() { ServiceSlot<IBottomBarHomePages>::Install(this); }

void BonusLobby::Start() {
    // The handlers are in place before the daily process can open a page, so neither its collect
    // nor its refusal goes unheard.
    RegisterBusHandlers(this, kHandlers, true);
    StartCoroutine(DailyProcess());
}

void BonusLobby::OnDestroy() {
    RegisterBusHandlers(this, kHandlers, false);
    ServiceSlot<IBottomBarHomePages>::Uninstall(this);
}

void BonusLobby::Interstitial(const char* placement) {
    if (TopBar* bar = TopBar::Instance.get()) bar->ShowInterstitial(placement, 0, InterstitialWaitSeconds);
}

void BonusLobby::OpenHourlyWheel() {
    // The page makes its own checks and may stay shut; nothing is reported back to the caller.
    if (BonusHourlySpin_N != nullptr) BonusHourlySpin_N->OnBonusHourlySpinStart();
}

void BonusLobby::OpenInbox() {
    if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(ConfigSceneModel::Inbox);
}

void BonusLobby::OpenBroadcastList() {
    if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(ConfigSceneModel::BroadcastMessage);
}

HomeControllers* BonusLobby::Home() { return HomeControllers::Instance; }

// A missing home scene counts as not free, so the waiting coroutines keep waiting through a scene
// change. A true result also tells the caller that Home() is not null at that moment.
bool BonusLobby::LobbyFree() {
    const HomeControllers* home = Home();
    return home != nullptr && !home->IsBusy();
}

// The waits run one after another, polling every 0.2 s. A reply that does not offer the bonus ends
// the process at once, before the waits for the lobby.
engine::Routine BonusLobby::DailyProcess() {
    while (!ClientBase::JoinZoneResp_N) co_await engine::WaitForSecondsRealtime(CheckSeconds);
    if (!ClientBase::JoinZoneResp_N->daily_bonus_available) co_return;
    while (BottomBarHome::IsFavo) co_await engine::WaitForSecondsRealtime(CheckSeconds);
    while (!LobbyFree()) co_await engine::WaitForSecondsRealtime(CheckSeconds);
    const auto& zone = ClientBase::JoinZoneResp_N;
    // Asked again because the waits above can be long, and the bonus may have been collected or
    // the zone reply replaced in the meantime.
    if (ClientBase::IsDailyBonusCollect || !zone || !zone->daily_bonus_available || BonusDaily_N == nullptr) co_return;
    BonusDaily_N->OnBonusDailyStart();
    // Home() needs no null check here: LobbyFree has just returned true and the coroutine has not
    // been suspended since.
    Home()->IsBonusDailyEverShow = true;
    // The page can decline to open, so the count goes up only when it is really showing. A rise
    // without an open page would have no collect or refusal to take it back.
    if (BonusDaily_N->gameObject()->activeSelf()) Home()->FrontCount += 1;
}

BonusLobby::Result BonusLobby::OnBonusDailyCollect(std::shared_ptr<IEventData> data) {
    CoinFlight::BurstFrom(CoinCollectEffect_Daily.get(), data);
    StartCoroutine(DailyCollected());
    return nullptr;
}

BonusLobby::Result BonusLobby::OnCommandRefused(std::shared_ptr<IEventData> data) {
    const bool daily = RefusalNote::Names(data, "dailyBonus") || RefusalNote::Names(data, "dailyBonusCollect");
    // dailyRefused_ lets one coroutine run per refusal. If a second refusal arrived while the page
    // was still showing its reason, two coroutines would each lower FrontCount, the second taking
    // away another panel's share.
    if (daily && !dailyRefused_ && BonusDaily_N != nullptr && BonusDaily_N->gameObject()->activeSelf()) {
        dailyRefused_ = true;
        StartCoroutine(DailyRefused());
    }
    return nullptr;
}

engine::Routine BonusLobby::DailyRefused() {
    // The page says why and hides; then the lobby is the player's again.
    while (BonusDaily_N != nullptr && BonusDaily_N->gameObject()->activeSelf()) co_await engine::NextFrame();
    // The guard keeps the count from going below zero if something else has already reset it.
    if (HomeControllers* home = Home(); home != nullptr && home->FrontCount > 0) home->FrontCount -= 1;
    dailyRefused_ = false;
}

// Counted from the collect event, the front count falls at 2 s and the wait for other scenes
// begins at 4 s.
engine::Routine BonusLobby::DailyCollected() {
    co_await engine::WaitForSecondsRealtime(CollectHoldSeconds);
    // This comes before the offer check, which itself waits for a free lobby and would be held
    // back by the daily page's own count.
    if (HomeControllers* home = Home(); home != nullptr && home->FrontCount > 0) home->FrontCount -= 1;
    // Started on its own and not awaited, so a slow bundle download does not delay the
    // interstitial. If the offer has opened the events scene by then, the wait on
    // LumoraEventsControllers below keeps the interstitial back until that scene is gone.
    StartCoroutine(VideoBonusCheck("DailyBonus"));
    co_await engine::WaitForSecondsRealtime(CollectHoldSeconds);
    while (StoreSpecialControllers::Instance != nullptr) co_await engine::NextFrame();
    while (StoreSpecialTimeLimitControllers::Instance != nullptr) co_await engine::NextFrame();
    while (LumoraEventsControllers::Instance != nullptr) co_await engine::NextFrame();
    Interstitial("claim_dailybonus");
}

BonusLobby::Result BonusLobby::OnBonusHourlyNormalCollect(std::shared_ptr<IEventData> data) {
    CoinFlight::BurstFrom(CoinCollectEffect_HourlyNormal.get(), data);
    const auto& zone = ClientBase::JoinZoneResp_N;
    // With a count of 2 the player gets the burst and the interstitial; from 3 on the video offer
    // is checked as well. The wheel's collect below has no such threshold.
    if (zone && zone->hourly_bonus_count >= HourlyCountForVideoCheck) StartCoroutine(HourlyCollected());
    Interstitial("claim_hourbonus");
    return nullptr;
}

BonusLobby::Result BonusLobby::OnBonusHourlySpinCollect(std::shared_ptr<IEventData> data) {
    CoinFlight::BurstFrom(CoinCollectEffect_HourlySpin.get(), data);
    StartCoroutine(HourlyCollected());
    Interstitial("claim_hourbonusspin");
    return nullptr;
}

BonusLobby::Result BonusLobby::OnBonusVideoCollect(std::shared_ptr<IEventData> data) {
    const auto& video = ClientBase::BonusVideoEventData_N;
    // Videos watched from other places use the same event and get no burst here. A missing place
    // reads as an empty string, which does not match.
    if (video != nullptr && video->VideoViewedPlace.value_or("") == VideoPlace)
        CoinFlight::BurstFrom(CoinCollectEffect_Video.get(), data);
    return nullptr;
}

engine::Routine BonusLobby::HourlyCollected() {
    co_await engine::WaitForSecondsRealtime(CollectHoldSeconds);
    StartCoroutine(VideoBonusCheck("HourlyBonus"));
}

// The source is taken by value because the coroutine reads it after its first wait. A reference
// would point to the caller's temporary string, which is gone by then.
engine::Routine BonusLobby::VideoBonusCheck(std::string source) {
    co_await engine::WaitForSecondsRealtime(VideoCheckDelaySeconds);
    const auto& zone = ClientBase::JoinZoneResp_N;
    const auto setting = ConfigSettingModel::Instance();
    // The configuration is picked once, so the download, the cache check and the opened page work
    // with the same object through the waits below.
    const auto config = setting ? setting->VideoBonusConfig : nullptr;
    const auto user = UserModel::Instance();
    if (!zone || zone->is_pay_user || !config || !config->Name || user == nullptr) co_return;
    // Any source other than "DailyBonus" falls under the hourly switch, so a new source needs its
    // own case here.
    const bool allowed = source == "DailyBonus" ? config->IsShow_DailyBonus : config->IsShow_HourlyBonus;
    const auto& video = ClientBase::BonusVideoEventData_N;
    // The login limit is inclusive: with MinLogindays at 3, two login days end the check and three
    // pass.
    if (zone->login_days < config->MinLogindays || !allowed || zone->vedio_bonus_left_count < 1 || !video ||
        !video->IsVideoAvailable || !ServiceSlot<IRewardedVideos>::Get().IsVideoPlayable()) {
        co_return;
    }
    // The bundle goes by the lower-case name while the asset inside keeps its spelling: a Name of
    // "PageA" loads asset "PageA" from bundle "pagea".
    const std::string bundle = LowerCase(*config->Name);
    AssetBundles::AssetBundleManager::LoadAssetAsync("Promote", bundle, config->PopPageDownloadVersion, *config->Name,
                                                     engine::BundleAssetKind::Template);
    // The loop has to ask for the same bundle and version that the load above requested; if the
    // two differed, it could wait for something nobody is fetching.
    while (!AssetBundles::AssetBundleManager::IsVersionCached("Promote", bundle, config->PopPageDownloadVersion))
        co_await engine::WaitForSecondsRealtime(VideoCachedCheckSeconds);
    // The events scene takes its input from static fields, so the check also waits until that
    // scene is not showing; writing them earlier would change them under an open page.
    while (!LobbyFree() || LumoraEventsControllers::IsShow)
        co_await engine::WaitForSecondsRealtime(VideoFreeCheckSeconds);
    // NavigateTo passes nothing but the scene's name, so these fields have to be filled before the
    // call.
    LumoraEventsControllers::VideoBonusConfig_N = config;
    LumoraEventsControllers::VideoBonusData_N = user->VideoBonusData_GetRefresh();
    LumoraEventsControllers::LumoraEventType = LumoraEventsControllers::TypeVideoBonus;
    LumoraEventsControllers::LumoraEventArgs = 0;
    if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(LumoraEventsScene::SceneName);
}
