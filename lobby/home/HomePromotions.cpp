/*
 * Runs the lobby's offers as coroutines. The wheel-sale and first-purchase routines look up the
 * offer's configuration and player record, test whether it applies, start the art download and
 * poll the cache beside it, then wait for a free lobby before handing the offer to the store pages
 * and changing scene. The welcome and bankrupt routines stop at the download. The zone reply, the
 * static show flags in HomeControllers and the store page's current special are shared state that
 * can change during a wait, so the routines test parts of it again after waiting.
 */
#include "lobby/home/HomePromotions.h"

#include "app/config/ConfigSettingModel.h"
#include "app/configrecords/PromoteConfig.h"
#include "app/player/PromoteData.h"
#include "app/player/UserModel.h"
#include "app/scenes/MainController.h"
#include "app/services/ServiceSlot.h"
#include "lobby/LobbyEvents.h"
#include "lobby/home/BottomBarHome.h"
#include "lobby/home/HomeControllers.h"
#include "lobby/home/IHomeOfferPages.h"
#include "lobby/home/NoticeWindow.h"
#include "lobby/home/PromoteDownload.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "protocol/ProtoMessages.h"

namespace {

using Offers = IHomeOfferPages;

std::shared_ptr<ProtoMessage::PromoteInfo> PromoteInfoGetOne(const std::string& scene) {
    return ClientGameSlot::Instance != nullptr ? ClientGameSlot::Instance->PromoteInfoGetOne(scene) : nullptr;
}

// Null when the offer, its item or the controller is missing, so a caller can pass an absent tier
// without testing it first.
std::shared_ptr<MarketProduct> ProductOf(const std::shared_ptr<ProtoMessage::PromoteInfo>& offer) {
    if (offer == nullptr || offer->item == nullptr || MainController::Instance == nullptr) return nullptr;
    return MainController::Instance->MarketProductGet(offer->item->id);
}

// A null configuration gives a null record, which lets callers look both up first and test them
// together afterwards.
std::shared_ptr<PromoteData> RecordOf(const std::shared_ptr<PromoteConfig>& config) {
    const auto user = UserModel::Instance();
    return config != nullptr && user != nullptr ? user->PromoteDataGet(config->PromoteName) : nullptr;
}

bool SpecialShows(const char* type) {
    const Offers& pages = ServiceSlot<IHomeOfferPages>::Get();
    return pages.StoreSpecialIsShow() && pages.StoreSpecialType() == type;
}

void Navigate(const std::string& scene) {
    if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(scene);
}

// The pre-download of an offer whose record takes the version on success.
PromoteDownload::Request OfferDownload(const std::shared_ptr<PromoteConfig>& config,
                                       const std::shared_ptr<PromoteData>& record, float throttle, bool unloadAll) {
    PromoteDownload::Request request;
    request.Name = config->PromoteName.value_or("");
    request.Version = config->PromoteVersion;
    request.ThrottleSeconds = throttle;
    request.UnloadAll = unloadAll;
    request.ReleaseMemory = true;
    // The version is copied out so that the callback holds a plain number and the record, not the
    // configuration. The record takes the new version on success alone; after a failed download it
    // keeps the old one.
    const std::int32_t version = config->PromoteVersion;
    request.OnSuccess = [record, version] {
        if (record != nullptr) record->PromoteVersion = version;
    };
    return request;
}

}  // namespace

void HomePromotions::Start() {
    Dispatcher::Register(LobbyEvents::Svr_WheelSaleOfferRestore,
                         Dispatcher::DispatchEventHandler(this, &HomePromotions::OnSvr_WheelSaleOfferRestore));
}

void HomePromotions::OnDestroy() {
    // Built from the same object and method as in Start, so that it matches the handler registered
    // there.
    Dispatcher::Unregister(LobbyEvents::Svr_WheelSaleOfferRestore,
                           Dispatcher::DispatchEventHandler(this, &HomePromotions::OnSvr_WheelSaleOfferRestore));
}

HomeControllers* HomePromotions::Home() { return HomeControllers::Instance; }

// True while a promotion is held or the zone reply offers the second daily bonus. The wheel-sale
// run does not clear the promotion after opening its pop-up, so this can stay true once the offer
// has been shown.
bool HomePromotions::WheelSaleOfferPending() const {
    const auto& zone = ClientBase::JoinZoneResp_N;
    return PromoteInfo_WheelSaleOffer != nullptr || (zone != nullptr && zone->daily_bonus_available2);
}

// The name is taken by value because the coroutine keeps using it across its waits. The cached
// pointer must stay valid until the routine ends; callers point it at a local of their own
// coroutine and await this one.
engine::Routine HomePromotions::AwaitCached(std::string name, std::int32_t version, bool* cached) {
    const PromoteDownload::ArtDeadline giveUp(GiveUpSeconds);
    while (true) {
        // Tested ahead of the deadline, so art that arrives during the last wait still counts.
        if (PromoteDownload::IsCached(name, version)) {
            co_await engine::WaitForSecondsRealtime(CachedSeconds);
            *cached = true;
            co_return;
        }
        if (giveUp.Passed()) {
            AppUtilities::Debugger::Warn("{0} art not in the cache after {1} s, its pop-up is given up", name,
                                         GiveUpSeconds);
            *cached = false;
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(NotCachedSeconds);
    }
}

void HomePromotions::WheelSaleOfferStart() {
    if (wheelSale_.IsRunning()) StopCoroutine(wheelSale_);
    // Lowered before the new run starts, so that whoever waits for the wheel sale to settle does
    // not go by the result of the previous run.
    WheelSaleSettled = false;
    wheelSale_ = StartCoroutine(WheelSaleOfferRun());
}

// A wrapper, so that whichever early exit the offer routine takes, the settled flag is still
// raised afterwards. A run stopped by WheelSaleOfferStart does not raise it; its replacement does.
engine::Routine HomePromotions::WheelSaleOfferRun() {
    co_await StartCoroutine(Promote_WheelSaleOffer_Intial());
    WheelSaleSettled = true;
}

HomePromotions::Result HomePromotions::OnSvr_WheelSaleOfferRestore(std::shared_ptr<IEventData>) {
    // Set before the run starts, since the run reads this flag to decide whether there is an
    // offer. With the lobby object inactive no run starts, but the flag stays set in the zone
    // reply.
    if (ClientBase::JoinZoneResp_N != nullptr) ClientBase::JoinZoneResp_N->daily_bonus_available2 = true;
    if (gameObject()->activeInHierarchy()) WheelSaleOfferStart();
    return nullptr;
}

engine::Routine HomePromotions::Promote_WheelSaleOffer_Intial() {
    PromoteConfig_WheelSaleOffer = ConfigSettingModel::PromoteConfigGet(std::string(Offers::WheelSaleOfferName));
    PromoteData_WheelSaleOffer = RecordOf(PromoteConfig_WheelSaleOffer);
    if (PromoteConfig_WheelSaleOffer == nullptr || PromoteData_WheelSaleOffer == nullptr) co_return;
    while (ClientBase::JoinZoneResp_N == nullptr) co_await engine::NextFrame();
    PromoteInfo_WheelSaleOffer = PromoteInfoGetOne(WheelSaleScene);
    // The zone flag overrides the shown-once rule: with a promotion held and the offer already
    // shown, a false flag ends the run here, while a true one lets it go on.
    const bool offered = ClientBase::JoinZoneResp_N->daily_bonus_available2 ||
                         (PromoteInfo_WheelSaleOffer != nullptr && !HomeControllers::WheelSaleOfferIsEverShow);
    if (!offered) co_return;

    // Started without being awaited; the routine follows the result through the cache, so a
    // download that fails ends in the deadline of AwaitCached.
    StartCoroutine(PromoteDownload::PreDownload(
        OfferDownload(PromoteConfig_WheelSaleOffer, PromoteData_WheelSaleOffer, 0.0f, false)));
    bool cached = false;
    // Named before the wait: g++ 12 would destroy a co_await expression's temporaries twice.
    engine::Routine awaitCached = AwaitCached(PromoteConfig_WheelSaleOffer->PromoteName.value_or(""),
                                              PromoteConfig_WheelSaleOffer->PromoteVersion, &cached);
    co_await StartCoroutine(std::move(awaitCached));
    if (!cached) co_return;

    while (ClientBase::JoinZoneResp_N == nullptr) co_await engine::NextFrame();
    // The daily bonus goes first. The reply is tested on each turn because it may become null
    // during the wait, which also ends the loop.
    while (ClientBase::JoinZoneResp_N != nullptr && ClientBase::JoinZoneResp_N->daily_bonus_available)
        co_await engine::WaitForSecondsRealtime(FreeSeconds);
    // This offer already on show ends the run, whereas a different special is waited out below.
    if (SpecialShows(Offers::WheelSaleOfferName)) co_return;
    while (ServiceSlot<IHomeOfferPages>::Get().StoreSpecialIsShow())
        co_await engine::WaitForSecondsRealtime(FreeSeconds);
    while (HomeControllers::LobbyBusy()) co_await engine::WaitForSecondsRealtime(FreeSeconds);

    // From here to the scene change nothing suspends, so what is read below cannot be altered by
    // another routine in between.
    Offers::WheelSaleOffer offer;
    offer.Config = PromoteConfig_WheelSaleOffer;
    offer.Data = PromoteData_WheelSaleOffer;
    offer.Info = PromoteInfo_WheelSaleOffer;
    const auto user = UserModel::Instance();
    if (PromoteInfo_WheelSaleOffer != nullptr) {
        offer.Item = ProductOf(PromoteInfo_WheelSaleOffer);
    } else if (user != nullptr && user->WheelSaleOfferItemId > 0 && MainController::Instance != nullptr) {
        // Without a promotion, the product remembered from the last showing is used, which lets a
        // restored offer appear again. An id of 0 or less means none is remembered.
        offer.Item = MainController::Instance->MarketProductGet(user->WheelSaleOfferItemId);
    }
    // Comes before the last test, so the pages receive the offer even when the pop-up is then not
    // opened.
    ServiceSlot<IHomeOfferPages>::Get().HandOver(offer);
    const bool available2 = ClientBase::JoinZoneResp_N != nullptr && ClientBase::JoinZoneResp_N->daily_bonus_available2;
    const HomeControllers* home = Home();
    const bool dailyShown = home != nullptr && home->IsBonusDailyEverShow;
    // Read afresh after the waits: without the second daily bonus, the pop-up needs the daily
    // bonus to have been shown.
    if (offer.Item == nullptr || (!available2 && !dailyShown) || SpecialShows(Offers::WheelSaleOfferName)) co_return;

    if (user != nullptr) {
        user->WheelSaleOfferItemId = offer.Item->Id;
        UserModel::Save(true);
    }
    HomeControllers::WheelSaleOfferIsEverShow = true;
    // Both offers open the same scene; the name set here tells them apart, and SpecialShows
    // compares against it.
    ServiceSlot<IHomeOfferPages>::Get().SetStoreSpecialShow(Offers::WheelSaleOfferName);
    Navigate(StoreSpecialScene);
}

engine::Routine HomePromotions::Promote_FirstOffer_Intial() {
    PromoteConfig_FirstOffer = ConfigSettingModel::PromoteConfigGet(std::string(Offers::FirstOfferName));
    PromoteData_FirstOffer = RecordOf(PromoteConfig_FirstOffer);
    if (PromoteConfig_FirstOffer == nullptr || PromoteData_FirstOffer == nullptr) co_return;
    Offers::FirstOffer offer;
    offer.Config = PromoteConfig_FirstOffer;
    offer.Data = PromoteData_FirstOffer;
    bool anyTier = false;
    // Tiers are asked for as "firstoffer_0", "firstoffer_1" and so on. A missing one leaves its
    // slot null, and a single hit is enough to continue.
    for (std::size_t tier = 0; tier < Offers::FirstOfferTiers; ++tier) {
        offer.Tiers[tier] = PromoteInfoGetOne("firstoffer_" + std::to_string(tier));
        anyTier = anyTier || offer.Tiers[tier] != nullptr;
    }
    if (!anyTier) co_return;
    const std::string params = PromoteConfig_FirstOffer->PromoteParams.value_or("");
    std::vector<std::string> parts;
    // Splits at dashes: "5-3" gives "5" from position 0, then begin moves to 2 and the rest, "3",
    // is the last part. Text without a dash gives one part and ends the routine below; parts after
    // the second are ignored.
    for (std::size_t begin = 0;;) {
        const std::size_t dash = params.find('-', begin);
        parts.push_back(params.substr(begin, dash == std::string::npos ? std::string::npos : dash - begin));
        if (dash == std::string::npos) break;
        begin = dash + 1;
    }
    if (parts.size() < 2) co_return;
    const auto minLevel = NoticeWindow::ParseWhole(parts[0]);
    const auto showLimit = NoticeWindow::ParseWhole(parts[1]);
    if (!minLevel || !showLimit) {
        AppUtilities::Debugger::Warn("FirstOffer PromoteParams \"{0}\" is not two whole numbers", params);
        co_return;
    }
    const auto& zone = ClientBase::JoinZoneResp_N;
    // With "5-3", level 4 leaves and level 5 passes; a show count of 3 still passes and 4 leaves,
    // as the count is raised only when the offer opens.
    if (zone == nullptr || zone->game_level < *minLevel || HomeControllers::FirstOffer_HomeShowCount > *showLimit ||
        SpecialShows(Offers::FirstOfferName)) {
        co_return;
    }

    StartCoroutine(
        PromoteDownload::PreDownload(OfferDownload(PromoteConfig_FirstOffer, PromoteData_FirstOffer, 0.1f, true)));
    bool cached = false;
    engine::Routine awaitCached = AwaitCached(PromoteConfig_FirstOffer->PromoteName.value_or(""),
                                              PromoteConfig_FirstOffer->PromoteVersion, &cached);
    co_await StartCoroutine(std::move(awaitCached));
    // Tested again because the same offer may have been opened elsewhere while the art was
    // loading.
    if (!cached || SpecialShows(Offers::FirstOfferName)) co_return;
    while (ServiceSlot<IHomeOfferPages>::Get().StoreSpecialIsShow())
        co_await engine::WaitForSecondsRealtime(FreeSeconds);
    while (BottomBarHome::IsFavo) co_await engine::WaitForSecondsRealtime(FirstOfferFavoSeconds);
    // The pause precedes the busy test, so that the lobby's state is the last thing checked before
    // the offer opens.
    co_await engine::WaitForSecondsRealtime(1.0f);
    while (HomeControllers::LobbyBusy()) co_await engine::WaitForSecondsRealtime(FirstOfferBusySeconds);

    // Products are looked up after the waits; an empty tier gets a null item at the same index.
    for (std::size_t tier = 0; tier < Offers::FirstOfferTiers; ++tier) offer.Items[tier] = ProductOf(offer.Tiers[tier]);
    ServiceSlot<IHomeOfferPages>::Get().HandOver(offer);
    HomeControllers::FirstOffer_HomeShowCount += 1;
    ServiceSlot<IHomeOfferPages>::Get().SetStoreSpecialShow(Offers::FirstOfferName);
    Navigate(StoreSpecialScene);
}

engine::Routine HomePromotions::Promote_WelcomeOffer_PreDownload() {
    const auto config = ConfigSettingModel::PromoteConfigGet(std::string("WelcomeOffer"));
    const auto record = RecordOf(config);
    if (config == nullptr || record == nullptr) co_return;
    // Art already in the cache ends the routine before it waits for the network configuration.
    if (PromoteDownload::IsCached(config->PromoteName.value_or(""), config->PromoteVersion)) co_return;
    while (!ClientBase::IsConfigSettingSetFromNet) co_await engine::NextFrame();
    const std::size_t promotions = ClientGameSlot::Instance != nullptr
                                       ? ClientGameSlot::Instance->PromoteInfoGet(std::string(WelcomeScene)).size()
                                       : 0;
    // Exactly one promotion is required: none, or two or more, means no download.
    if (promotions != 1) co_return;
    engine::Routine download = PromoteDownload::PreDownload(OfferDownload(config, record, 0.2f, false));
    co_await StartCoroutine(std::move(download));
}

// Goes straight to the download, without the cache and promotion tests made for the welcome offer.
engine::Routine HomePromotions::Promote_BankruptOffer_PreDownload() {
    const auto config = ConfigSettingModel::PromoteConfigGet(std::string("BankruptOffer"));
    const auto record = RecordOf(config);
    if (config == nullptr || record == nullptr) co_return;
    engine::Routine download = PromoteDownload::PreDownload(OfferDownload(config, record, 0.2f, false));
    co_await StartCoroutine(std::move(download));
}
