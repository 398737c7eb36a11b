/*
 * Runs three configured notices as coroutines that share one path: read the configuration entry,
 * test its Parameter, get the art into the cache, wait for a quiet lobby, tell a page service what
 * to show and navigate to its scene. A test that fails ends the coroutine, so a notice that does
 * not qualify goes no further. The once-a-run flags are statics of HomeControllers and so outlast
 * a single lobby. The third notice has no such flag and runs again on a new Svr_CUCheck.
 */
#include "lobby/home/HomeEventNotices.h"

#include "app/config/ConfigSettingModel.h"
#include "app/config/IdsModel.h"
#include "app/configrecords/LumoraEventConfig.h"
#include "app/log/Debugger.h"
#include "app/payloads/PurchasingProblemsEventData.h"
#include "app/player/LumoraEventData_NewSlot.h"
#include "app/player/UserModel.h"
#include "app/scenes/MainController.h"
#include "app/services/IGuideService.h"
#include "app/services/ILobbyService.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LocalDateTime.h"
#include "lobby/home/BottomBarHome.h"
#include "lobby/home/HomeControllers.h"
#include "lobby/home/HomePromotions.h"
#include "lobby/home/IHomeNoticePages.h"
#include "lobby/home/NoticeWindow.h"
#include "lobby/home/PromoteDownload.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "ui/topbar/ITopBarStores.h"

using AppUtilities::Debugger;

namespace {

void Navigate(const std::string& scene) {
    if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(scene);
}

// The entry's Parameter in exactly `count` parts; none, with a logged line, otherwise.
std::optional<std::vector<std::string>> PartsOf(const LumoraEventConfig& entry, std::size_t count) {
    // The count has to match exactly, so an extra dot is refused just like a missing part: "3.a.b"
    // cuts into three parts and fails a count of 4.
    auto parts = NoticeWindow::Parts(entry.Parameter);
    if (parts.size() == count) return parts;
    Debugger::Warn("{0}: Parameter \"{1}\" has {2} parts, not {3}", entry.Name.value_or(""),
                   entry.Parameter.value_or(""), static_cast<std::int32_t>(parts.size()),
                   static_cast<std::int32_t>(count));
    return std::nullopt;
}

}  // namespace

void HomeEventNotices::Start() {
    Dispatcher::Register(NetEvents::Svr_CUCheck,
                         Dispatcher::DispatchEventHandler(this, &HomeEventNotices::OnSvr_CUCheck));
}

void HomeEventNotices::OnDestroy() {
    // This fresh handler stands for the one registered in Start, so both calls must name the same
    // event, object and method.
    Dispatcher::Unregister(NetEvents::Svr_CUCheck,
                           Dispatcher::DispatchEventHandler(this, &HomeEventNotices::OnSvr_CUCheck));
}

HomeEventNotices::Result HomeEventNotices::OnSvr_CUCheck(std::shared_ptr<IEventData>) {
    // An event that arrives while the lobby's object is inactive starts nothing and is not kept
    // for later.
    if (gameObject()->activeInHierarchy()) StartCoroutine(OnLumoraEventIntial_PurchasingProblems());
    return nullptr;
}

bool HomeEventNotices::Applies(const LumoraEventConfig& entry, const std::vector<std::string>& parts,
                               std::size_t first) {
    // Reads parts[first] and the part after it, so the caller must have checked the part count
    // before. The new-machine notice passes 1 because its version stands at index 0; the other two
    // pass 0.
    const auto window = NoticeWindow::WindowOf(entry.Name.value_or(""), parts, first);
    return window && NoticeWindow::Within(LocalDateTime::Now(), window->start, window->end) &&
           NoticeWindow::ClientInRange(entry, IdsModel::VersionInt);
}

engine::Routine HomeEventNotices::FirstWait(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // Tested after the first wait, so an offer that becomes pending during it still counts. For
    // the new-machine notice this makes 2 s, or 4 s with the offer pending.
    if (Promotions != nullptr && Promotions->WheelSaleOfferPending())
        co_await engine::WaitForSecondsRealtime(WheelSalePendingSeconds);
}

// The result comes back through `cached`, which points at a local of the awaiting routine, so the
// caller has to stay suspended until this one ends.
engine::Routine HomeEventNotices::Fetch(HomeEventNotices* owner, std::shared_ptr<LumoraEventConfig> entry,
                                        std::function<void()> onSuccess, bool* cached) {
    PromoteDownload::Request request;
    request.Name = entry->Name.value_or("");
    request.Version = entry->DownloadVersion;
    request.ThrottleSeconds = CacheSeconds;
    request.OnSuccess = std::move(onSuccess);
    // Started beside this routine and not awaited, so the deadline below can end the wait even
    // when the download has not finished.
    owner->StartCoroutine(PromoteDownload::PreDownload(request));
    const PromoteDownload::ArtDeadline giveUp(GiveUpSeconds);
    // The cache is tested ahead of the deadline: art that is already there ends the loop without
    // any wait, and art that lands during the last step still counts.
    while (!PromoteDownload::IsCached(request.Name, request.Version)) {
        if (giveUp.Passed()) {
            Debugger::Warn("{0} art not in the cache after {1} s, the notice is given up", request.Name, GiveUpSeconds);
            *cached = false;
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(CacheSeconds);
    }
    *cached = true;
}

// The conditions are waited out one after another, not tested together. A caller that needs one of
// them to hold at the very end must test it again itself.
engine::Routine HomeEventNotices::AwaitFree(float busySeconds) {
    while (BottomBarHome::IsFavo) co_await engine::WaitForSecondsRealtime(FavoSeconds);
    while (HomeControllers::LobbyBusy()) co_await engine::WaitForSecondsRealtime(busySeconds);
    while (ServiceSlot<ITopBarStores>::Get().StoreSpecialTimeLimitIsShow())
        co_await engine::WaitForSecondsRealtime(SceneSeconds);
    while (ServiceSlot<IHomeNoticePages>::Get().EventsIsShow()) co_await engine::WaitForSecondsRealtime(SceneSeconds);
}

engine::Routine HomeEventNotices::OnLumoraEventIntial_NewSlot() {
    co_await StartCoroutine(FirstWait(NewSlotFirstSeconds));
    // Two flags can hold the notice back: the lobby's own, set at the end of this routine, and the
    // one in the lobby service. Testing them after the first wait also catches a flag raised
    // meanwhile.
    if (HomeControllers::LumoraEvent_IsShow_NewSlot || ServiceSlot<ILobbyService>::Get().LumoraEvent_IsShow_NewSlot())
        co_return;
    const auto entry = ConfigSettingModel::LumoraEventConfigGet(std::string("LumoraEventNewSlot"));
    const auto user = UserModel::Instance();
    if (entry == nullptr || user == nullptr) co_return;
    const auto parts = PartsOf(*entry, 4);
    if (!parts) co_return;
    const auto version = NoticeWindow::ParseWhole((*parts)[0]);
    const auto count = NoticeWindow::ParseWhole((*parts)[3]);
    // Both numbers are checked before either is used, so a bad count also leaves
    // LumoraEventConfig_Version_NewSlot as it was.
    if (!version || !count) {
        Debugger::Warn("LumoraEventNewSlot: version \"{0}\" or count \"{1}\" is not a whole number", (*parts)[0],
                       (*parts)[3]);
        co_return;
    }
    // Published before the tests below, so the static holds the configured version even when the
    // notice turns out not to apply.
    HomeControllers::LumoraEventConfig_Version_NewSlot = *version;
    const auto record = user->LumoraEventData_NewSlot_GetRefresh(*version);
    // With a count of 3, a PopCount of 2 still lets the notice open and 3 ends it. A version of 0
    // or less switches the notice off.
    if (*version <= 0 || record == nullptr || record->IsPlayed || record->PopCount >= *count ||
        !Applies(*entry, *parts, 1)) {
        co_return;
    }
    co_await engine::WaitForSecondsRealtime(1.0f);
    bool cached = false;
    // Copied out so that the success callback captures only values and does not depend on this
    // routine's locals.
    const std::int32_t downloadVersion = entry->DownloadVersion;
    // Named before the wait: g++ 12 would destroy a co_await expression's temporaries twice.
    engine::Routine fetch = Fetch(
        this, entry, [record, downloadVersion] { record->DownloadVersion = downloadVersion; }, &cached);
    co_await StartCoroutine(std::move(fetch));
    if (!cached) co_return;
    co_await StartCoroutine(AwaitFree(NewSlotBusySeconds));
    ServiceSlot<IHomeNoticePages>::Get().HandOverNewSlot(entry, *version, record);
    // Set only once the notice is about to open. A run that ended earlier, for example for lack of
    // art, leaves the flag down, so a later start can try again.
    HomeControllers::LumoraEvent_IsShow_NewSlot = true;
    Navigate(EventsScene);
}

engine::Routine HomeEventNotices::OnLumoraEventIntial_NewApp() {
    co_await StartCoroutine(FirstWait(NewAppFirstSeconds));
    if (HomeControllers::LumoraEvent_IsShow_NewApp) co_return;
    const auto entry = ConfigSettingModel::LumoraEventConfigGet(std::string("LumoraEventNewApp"));
    if (entry == nullptr) co_return;
    // Both parts are dates, so the window begins at index 0. There is no record per player here;
    // the static flag alone limits the notice.
    const auto parts = PartsOf(*entry, 2);
    if (!parts || !Applies(*entry, *parts, 0)) co_return;
    co_await engine::WaitForSecondsRealtime(1.0f);
    bool cached = false;
    engine::Routine fetch = Fetch(this, entry, {}, &cached);
    co_await StartCoroutine(std::move(fetch));
    if (!cached) co_return;
    co_await StartCoroutine(AwaitFree(BusySeconds));
    ServiceSlot<IHomeNoticePages>::Get().HandOverNewApp(entry);
    HomeControllers::LumoraEvent_IsShow_NewApp = true;
    Navigate(EventsScene);
}

engine::Routine HomeEventNotices::OnLumoraEventIntial_PurchasingProblems() {
    const auto entry = ConfigSettingModel::LumoraEventConfigGet(std::string("LumoraEventPurchasingProblems"));
    if (entry == nullptr) co_return;
    const auto parts = PartsOf(*entry, 3);
    if (!parts || !Applies(*entry, *parts, 0)) co_return;
    co_await engine::WaitForSecondsRealtime(1.0f);
    bool cached = false;
    engine::Routine fetch = Fetch(this, entry, {}, &cached);
    co_await StartCoroutine(std::move(fetch));
    // The flag is looked at after the fetch, so with a value other than "1" the art is still
    // brought into the cache and only the opening is left out.
    if (!cached || (*parts)[2] != "1") co_return;
    co_await engine::WaitForSecondsRealtime(0.2f);
    co_await StartCoroutine(AwaitFree(BusySeconds));
    while (ServiceSlot<IGuideService>::Get().IsGuideShow()) co_await engine::WaitForSecondsRealtime(SceneSeconds);
    // Read after all the waits, because the time left shrinks while the art loads and the lobby is
    // busy. With exactly 1 s left the notice no longer opens.
    const auto& check = ClientBase::PurchasingProblemsEventData_N;
    if (check == nullptr || check->CUCheckResp_N == nullptr || check->TimeLeft <= std::chrono::seconds(1)) co_return;
    if (ServiceSlot<IGuideService>::Get().IsGuideShow()) co_return;
    // The guide service is told which guide to show before the scene opens, the same order as in
    // HomeLoginChain::OnBankruptEffect.
    ServiceSlot<IGuideService>::Get().ShowGuide(true, PurchasingGuideError);
    Navigate(GuideScene);
}
