/*
 * Hosts one page out of seven, named by the static LumoraEventType and given LumoraEventArgs where
 * it takes an argument. OnView picks the page, ABBuildServer loads it from its bundle into the
 * page's own field, and PageProcess polls that field and then makes the opening call. The switches
 * over Page all have to know a page, so adding one means going through each of them. OnClose is
 * the common way out: it releases pages and bundles, sends a coin update still held back, stops
 * the coroutines and gives the opening up.
 */
#include "events/LumoraEventsControllers.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "app/bus/EventNames.h"
#include "app/config/ConfigSettingModel.h"
#include "app/log/Debugger.h"
#include "app/payloads/PurchasingEndEventData.h"
#include "app/payloads/UnloadAndGCData.h"
#include "app/player/UserModel.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_StoreBuySucessEventData.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LowerCase.h"
#include "events/LumoraEventLuckyEggsChallenge.h"
#include "events/LumoraEventLumoraChallenge.h"
#include "events/LumoraEventNewApp.h"
#include "events/LumoraEventNewSlot.h"
#include "events/LumoraEventSpinCollectChallenge.h"
#include "events/LumoraEventVideoBonusPage.h"
#include "events/WinnerChallengeNewEvent.h"
#include "lobby/bundles/AssetBundleManager.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/bundles/BundleFormat.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/scene/ParticlesCoinCollect.h"
#include "store/StoreEvents.h"
#include "ui/UiEvents.h"
#include "ui/topbar/TopBar.h"
#include "ui/topbar/TopBarWinnerChallenge.h"

using AppUtilities::Debugger;
using AssetBundles::AssetBundleManager;

namespace {

using Page = LumoraEventsControllers::Page;

// PageOfType searches this list and OnClose releases along it, so a page left out could be neither
// opened by its type nor released.
constexpr std::array<Page, LumoraEventsControllers::PageCount> kPages = {
    Page::NewApp, Page::NewSlot, Page::VideoBonus, Page::Winner, Page::SpinCollect, Page::LuckyEggs, Page::Lumora};

// The challenge's configuration static and the entry it is looked up by.
std::shared_ptr<LumoraEventConfig>* ChallengeConfig(Page page) {
    switch (page) {
    case Page::SpinCollect: return &LumoraEventsControllers::LumoraEventConfig_SpinCollectChallenge;
    case Page::LuckyEggs: return &LumoraEventsControllers::LumoraEventConfig_LuckyEggsChallenge;
    case Page::Lumora: return &LumoraEventsControllers::LumoraEventConfig_LumoraChallenge;
    // Null for the pages that are not challenges. SourceOf and ConfiguredName dereference the
    // result unchecked, so they handle those four pages before they ask.
    default: return nullptr;
    }
}

// Turns a Ref of any page type into a plain pointer, which PageComponent can then return as the
// common base class.
template <class T>
T* Live(const engine::Ref<T>& page) {
    return page;
}

}  // namespace

const char* LumoraEventsControllers::TypeName(Page page) {
    switch (page) {
    case Page::NewApp: return TypeNewApp;
    case Page::NewSlot: return TypeNewSlot;
    case Page::VideoBonus: return TypeVideoBonus;
    case Page::Winner: return TypeWinner;
    case Page::SpinCollect: return TypeSpinCollect;
    case Page::LuckyEggs: return TypeLuckyEggs;
    case Page::Lumora: return TypeLumora;
    }
    // Reached only by a value outside the enumerators above.
    return "";
}

float LumoraEventsControllers::PollSeconds(Page page) { return page == Page::Lumora ? 0.1f : 0.2f; }

// The comparison is exact. A type that matches no page gives nullopt, which OnView answers by
// opening nothing and the back key by closing the scene.
std::optional<Page> LumoraEventsControllers::PageOfType(const std::string& type) {
    for (Page page : kPages) {
        if (type == TypeName(page)) return page;
    }
    return std::nullopt;
}

// ---- lifecycle

void LumoraEventsControllers::Awake() {
    BaseSceneController::Awake();
    // Set before any page exists, because pages reach the scene through this static, for instance
    // when the notices close it.
    Instance = this;
    ServiceSlot<ITopBarEvents>::Install(this);
    Intial();
}

void LumoraEventsControllers::Intial() {
    IsShow = true;
    // Restarts the countdown during which OnMaskClose ignores presses.
    MaskCloseDelay = MaskCloseDelaySet;
    Listen(NetEvents::Svr_StoreBuySucess, &LumoraEventsControllers::OnSvr_StoreChallengeSucess);
    Listen("WinnerChallengeCollectCoin", &LumoraEventsControllers::OnWinnerChallengeCollectCoin);
    Listen("SpinCollectChallenge_Collect", &LumoraEventsControllers::OnLumoraEventSpinCollectChallenge_CollectCoin);
    Listen("LuckyEggsChallenge_CollectReward", &LumoraEventsControllers::OnLumoraEventLuckyEggsChallenge_CollectCoin);
    Listen("LumoraChallenge_CollectReward", &LumoraEventsControllers::OnLumoraEventLumoraChallenge_CollectCoin);
    Listen(StoreEvents::PurchasingEnd, &LumoraEventsControllers::OnPurchasingEnd);
}

// Keeps a copy of each bound handler so that OnDestroy can unregister exactly what was registered.
// A handler given to the Dispatcher directly would be missing from that list and stay bound to a
// destroyed scene.
void LumoraEventsControllers::Listen(const char* eventName, Handler handler) {
    Dispatcher::DispatchEventHandler bound(this, handler);
    Dispatcher::Register(eventName, bound);
    registered_.emplace_back(eventName, bound);
}

void LumoraEventsControllers::OnView() {
    BaseSceneController::OnView();
    const auto page = PageOfType(LumoraEventType);
    if (!page) return;
    // The openings have the signature of bus handlers but ignore their argument, so null is enough
    // here.
    switch (*page) {
    case Page::NewApp: OnLumoraEventNewAppPage(nullptr); break;
    case Page::NewSlot: OnLumoraEventNewSlotPage(nullptr); break;
    case Page::VideoBonus: OnLumoraEventVideoBonusPage(nullptr); break;
    case Page::Winner: OnWinnerChallengeNewEventPage(nullptr); break;
    case Page::SpinCollect: OnLumoraEventSpinCollectChallengePage(nullptr); break;
    case Page::LuckyEggs: OnLumoraEventLuckyEggsChallengePage(nullptr); break;
    case Page::Lumora: OnLumoraEventLumoraChallengePage(nullptr); break;
    }
}

void LumoraEventsControllers::Update() {
    BaseSceneController::Update();
    MaskCloseDelayUpdate();
}

void LumoraEventsControllers::MaskCloseDelayUpdate() {
    // Unscaled time lets the delay run out even while the game's time scale is zero. The last step
    // may go below zero, for example from 0.01 to -0.006, which the test in OnMaskClose treats as
    // expired.
    if (MaskCloseDelay > 0.0f) MaskCloseDelay -= engine::Time::unscaledDeltaTime();
}

void LumoraEventsControllers::OnDestroy() {
    for (const auto& [name, handler] : registered_) Dispatcher::Unregister(name, handler);
    registered_.clear();
    ServiceSlot<ITopBarEvents>::Uninstall(this);
    // A scene that closed itself gave its opening up then: the next opener may already have written its own while
    // this one was being unloaded, and it is that opening the next scene shows.
    if (!closed_) EndOpening();
    // The next scene's Awake may already have put itself here; clearing the static then would cut
    // that scene's pages off from it.
    if (Instance == this) Instance = nullptr;
}

// These are statics and outlive the scene object: left set, they would make the next scene start
// from the old type and argument.
void LumoraEventsControllers::EndOpening() {
    LumoraEventType.clear();
    LumoraEventArgs = 0;
    IsShow = false;
}

// ---- opening

LumoraEventsControllers::Result LumoraEventsControllers::OpenHandler(Page page) {
    if (BgMaskIma != nullptr) BgMaskIma->gameObject()->SetActive(true);
    // The handler returns right away; loading and opening go on in the coroutine, with the mask
    // already up.
    StartCoroutine(PageProcess(page));
    return nullptr;
}

LumoraEventsControllers::Result LumoraEventsControllers::OnLumoraEventNewAppPage(const Result&) {
    return OpenHandler(Page::NewApp);
}
LumoraEventsControllers::Result LumoraEventsControllers::OnLumoraEventNewSlotPage(const Result&) {
    return OpenHandler(Page::NewSlot);
}
LumoraEventsControllers::Result LumoraEventsControllers::OnLumoraEventVideoBonusPage(const Result&) {
    return OpenHandler(Page::VideoBonus);
}
LumoraEventsControllers::Result LumoraEventsControllers::OnWinnerChallengeNewEventPage(const Result&) {
    OpenHandler(Page::Winner);
    // Sent at once, without waiting for the page to be loaded.
    Dispatcher::Dispatch(UiEvents::SpinAutoStop);
    return nullptr;
}
LumoraEventsControllers::Result LumoraEventsControllers::OnLumoraEventSpinCollectChallengePage(const Result&) {
    return OpenHandler(Page::SpinCollect);
}
LumoraEventsControllers::Result LumoraEventsControllers::OnLumoraEventLuckyEggsChallengePage(const Result&) {
    return OpenHandler(Page::LuckyEggs);
}
LumoraEventsControllers::Result LumoraEventsControllers::OnLumoraEventLumoraChallengePage(const Result&) {
    return OpenHandler(Page::Lumora);
}

// Loading and waiting are two coroutines joined only by the page's field: TakePage fills it and
// the loop here notices it at its next poll. When the load gives up, the field stays empty and no
// opening call is made; OnClose ends the polling.
engine::Routine LumoraEventsControllers::PageProcess(Page page) {
    StartCoroutine(ABBuildServer(page));
    while (PageComponent(page) == nullptr) co_await engine::WaitForSecondsRealtime(PollSeconds(page));
    PageOpeningCall(page);
}

// Null means not loaded yet or already released. The wait for loading, the back key and the
// release all depend on this one test.
engine::Component* LumoraEventsControllers::PageComponent(Page page) const {
    switch (page) {
    case Page::NewApp: return Live(LumoraEventNewApp_N);
    case Page::NewSlot: return Live(LumoraEventNewSlot_N);
    case Page::VideoBonus: return Live(LumoraEventVideoBonus_N);
    case Page::Winner: return Live(WinnerChallengeNewEvent_N);
    case Page::SpinCollect: return Live(LumoraEventSpinCollectChallenge_N);
    case Page::LuckyEggs: return Live(LumoraEventLuckyEggsChallenge_N);
    case Page::Lumora: return Live(LumoraEventLumoraChallenge_N);
    }
    return nullptr;
}

LumoraEventsControllers::Request& LumoraEventsControllers::DownloadRequest(Page page) {
    switch (page) {
    case Page::NewApp: return promote_DownloadRequest_LumoraEventNewApp;
    case Page::NewSlot: return promote_DownloadRequest_LumoraEventNewSlot;
    case Page::VideoBonus: return promote_DownloadRequest_VideoBonus;
    case Page::Winner: return promote_DownloadRequest_WinnerChallengeNewEvent;
    case Page::SpinCollect: return promote_DownloadRequest_SpinCollectChallenge;
    case Page::LuckyEggs: return promote_DownloadRequest_LuckyEggsChallenge;
    // Leaves the switch for the return below it, so that every path yields a reference.
    case Page::Lumora: break;
    }
    return promote_DownloadRequest_LumoraChallenge;
}

std::optional<LumoraEventsControllers::Source> LumoraEventsControllers::SourceOf(Page page) {
    const auto named = [](const std::optional<std::string>& name, std::int32_t version) -> std::optional<Source> {
        // A record without a name is treated like no record at all: there is nothing to load.
        if (!name) return std::nullopt;
        return Source{*name, version};
    };
    switch (page) {
    case Page::NewApp:
        if (!LumoraEventConfig_NewApp) return std::nullopt;
        return named(LumoraEventConfig_NewApp->Name, LumoraEventConfig_NewApp->DownloadVersion);
    case Page::NewSlot:
        if (!LumoraEventConfig_NewSlot) return std::nullopt;
        return named(LumoraEventConfig_NewSlot->Name, LumoraEventConfig_NewSlot->DownloadVersion);
    case Page::VideoBonus:
        if (!VideoBonusConfig_N) return std::nullopt;
        // This record keeps the version in PopPageDownloadVersion, and WriteRecord stores it under
        // the same name.
        return named(VideoBonusConfig_N->Name, VideoBonusConfig_N->PopPageDownloadVersion);
    case Page::Winner:
        if (!WinnerChallengeConfig_NewEvent) return std::nullopt;
        return named(WinnerChallengeConfig_NewEvent->Name, WinnerChallengeConfig_NewEvent->DownloadVersion);
    default: break;
    }
    std::shared_ptr<LumoraEventConfig>& config = *ChallengeConfig(page);
    // The reference points into the static itself, so a configuration looked up here is kept for
    // later calls, including ConfiguredName at release. The four pages above have no such lookup:
    // their statics must be set before the page is opened.
    if (!config) config = ConfigSettingModel::LumoraEventConfigGet(std::string(TypeName(page)));
    if (!config) return std::nullopt;
    return named(config->Name, config->DownloadVersion);
}

// Unlike SourceOf, this looks nothing up and changes no static. It serves the release, where a
// missing name only means that there is no bundle to unload.
std::optional<std::string> LumoraEventsControllers::ConfiguredName(Page page) {
    const auto name = [](const auto& config) -> std::optional<std::string> {
        if (!config || !config->Name) return std::nullopt;
        return *config->Name;
    };
    switch (page) {
    case Page::NewApp: return name(LumoraEventConfig_NewApp);
    case Page::NewSlot: return name(LumoraEventConfig_NewSlot);
    case Page::VideoBonus: return name(VideoBonusConfig_N);
    case Page::Winner: return name(WinnerChallengeConfig_NewEvent);
    default: return name(*ChallengeConfig(page));
    }
}

engine::Routine LumoraEventsControllers::ABBuildServer(Page page) {
    // Copied before the first wait, so one name and one version are used throughout, even if the
    // statics change while the coroutine is suspended.
    const auto source = SourceOf(page);
    if (!source) co_return;
    co_await engine::WaitUntil([] { return ClientBase::IsConfigSettingSetFromNet; });
    // The name comes from the remote configuration: it must not address anything beside the bundle folders.
    if (!engine::BundleFormat::IsPlainName(source->Name)) {
        Debugger::Error("{0}: refused bundle name from the configuration: {1}", std::string(TypeName(page)),
                        source->Name);
        co_return;
    }
    // The bundle goes by the lower-case name and the asset inside it by the name as configured:
    // "MyPage" is the asset MyPage in the bundle mypage. PageRelease has to form the bundle name
    // in the same way.
    Request operation = AssetBundleManager::LoadAssetAsync(Promote, LowerCase(source->Name), source->Version,
                                                           source->Name, engine::BundleAssetKind::Template);
    // The scene's field and the local variable share the request: PageRelease can drop the field
    // while this coroutine still holds its own reference.
    DownloadRequest(page) = operation;
    Debugger::Warn("Download {0}-{1}", source->Name, source->Version);
    if (!operation) co_return;
    {
        // The raw pointer stays valid because operation lives in the coroutine's frame until after
        // the wait.
        engine::WaitUntil done([raw = operation.get()] { return raw->IsDone(); });
        co_await done;
    }
    // The cast gives null for another kind of request, which then has no error text to test. After
    // a failed download the coroutine ends here, with no page made and no version recorded.
    const auto* full = dynamic_cast<const AssetBundles::AssetBundleLoadAssetOperationFull*>(operation.get());
    if (!operation->IsDone() || (full != nullptr && !full->m_DownloadingError.empty())) co_return;
    const auto asset = operation->GetAsset<engine::TemplateAsset>();
    engine::GameObject* made = asset ? asset->Instantiate(transform()) : nullptr;
    if (made != nullptr) {
        made->transform()->SetLocalScale(engine::Vector3::one());
        made->transform()->SetAsLastSibling();
        // Stays off until the opening call, so the bare layout is not seen between now and the
        // next poll of PageProcess.
        made->SetActive(false);
        if (page == Page::Lumora) made->SetName(TypeLumora);
        if (!TakePage(page, *made)) {
            Debugger::Error("{0}: the bundle {1} holds no page of its kind", std::string(TypeName(page)),
                            LowerCase(source->Name));
            // Without the expected component the object gets no field, and PageRelease would never
            // find it, so it is removed here.
            engine::Object::Destroy(made);
        }
    }
    // The new-app notice keeps no player record, which is also why its case in WriteRecord is
    // empty.
    if (page == Page::NewApp) co_return;
    // No wait lies between TakePage and this call, so the record is in its field before
    // PageProcess can resume, see the page and count the opening in it.
    WriteRecord(page, source->Version);
}

bool LumoraEventsControllers::TakePage(Page page, engine::GameObject& made) {
    switch (page) {
    case Page::NewApp: LumoraEventNewApp_N = made.GetComponent<LumoraEventNewApp>(); break;
    case Page::NewSlot: LumoraEventNewSlot_N = made.GetComponent<LumoraEventNewSlot>(); break;
    case Page::VideoBonus: LumoraEventVideoBonus_N = made.GetComponent<LumoraEventVideoBonusPage>(); break;
    case Page::Winner: WinnerChallengeNewEvent_N = made.GetComponent<WinnerChallengeNewEvent>(); break;
    case Page::SpinCollect:
        LumoraEventSpinCollectChallenge_N = made.GetComponent<LumoraEventSpinCollectChallenge>();
        break;
    case Page::LuckyEggs: LumoraEventLuckyEggsChallenge_N = made.GetComponent<LumoraEventLuckyEggsChallenge>(); break;
    case Page::Lumora: LumoraEventLumoraChallenge_N = made.GetComponent<LumoraEventLumoraChallenge>(); break;
    }
    // Tests the field just written, which is null when the object lacks the component.
    return PageComponent(page) != nullptr;
}

void LumoraEventsControllers::WriteRecord(Page page, std::int32_t version) {
    const auto user = UserModel::Instance();
    if (!user) return;
    switch (page) {
    case Page::NewApp: break;
    case Page::NewSlot:
        // The one record asked for by a version number; the others are fetched without an
        // argument. Any of them may come back null, hence the test before each write here and
        // before each count in PageOpeningCall.
        LumoraEventData_NewSlot = user->LumoraEventData_NewSlot_GetRefresh(LumoraEventData_Version_NewSlot);
        if (LumoraEventData_NewSlot) LumoraEventData_NewSlot->DownloadVersion = version;
        break;
    case Page::VideoBonus:
        VideoBonusData_N = user->VideoBonusData_GetRefresh();
        if (VideoBonusData_N) VideoBonusData_N->PopPageDownloadVersion = version;
        break;
    case Page::Winner:
        WinnerChallengeData_NewEvent = user->WinnerChallengeData_NewEvent_GetRefresh();
        if (WinnerChallengeData_NewEvent) WinnerChallengeData_NewEvent->DownloadVersion = version;
        break;
    case Page::SpinCollect:
        LumoraEventData_SpinCollectChallenge = user->LumoraEventData_SpinCollectChallenge_GetRefresh();
        if (LumoraEventData_SpinCollectChallenge) LumoraEventData_SpinCollectChallenge->DownloadVersion = version;
        break;
    case Page::LuckyEggs:
        LumoraEventData_LuckyEggsChallenge = user->LumoraEventData_LuckyEggsChallenge_GetRefresh();
        if (LumoraEventData_LuckyEggsChallenge) LumoraEventData_LuckyEggsChallenge->DownloadVersion = version;
        break;
    case Page::Lumora:
        LumoraEventData_LumoraChallenge = user->LumoraEventData_LumoraChallenge_GetRefresh();
        if (LumoraEventData_LumoraChallenge) LumoraEventData_LumoraChallenge->DownloadVersion = version;
        break;
    }
}

// Page fields are used without a test here, so the call is allowed only once PageComponent(page)
// is not null; PageProcess waits for exactly that.
void LumoraEventsControllers::PageOpeningCall(Page page) {
    switch (page) {
    case Page::NewApp: LumoraEventNewApp_N->OnLumoraEventNewAppPage(nullptr); break;
    case Page::NewSlot:
        LumoraEventNewSlot_N->OnLumoraEventNewSlotPage(nullptr);
        if (LumoraEventData_NewSlot) LumoraEventData_NewSlot->PopCount += 1;
        break;
    case Page::VideoBonus:
        LumoraEventVideoBonus_N->OnLumoraEventNewSlotPage(nullptr);
        if (VideoBonusData_N) VideoBonusData_N->PopCount += 1;
        break;
    case Page::Winner:
        WinnerChallengeNewEvent_N->ShowPanel(LumoraEventArgs);
        // Only argument 0 marks the challenge as opened for the top bar; other arguments leave the
        // flag as it was.
        if (LumoraEventArgs == 0) TopBarWinnerChallenge::WinnerChallenge_IsOpened = true;
        break;
    case Page::SpinCollect: LumoraEventSpinCollectChallenge_N->Intial(LumoraEventArgs); break;
    case Page::LuckyEggs: LumoraEventLuckyEggsChallenge_N->Intial(LumoraEventArgs); break;
    case Page::Lumora: LumoraEventLumoraChallenge_N->Intial(LumoraEventArgs); break;
    }
}

// ---- back key, mask and close

bool LumoraEventsControllers::PageBackKey(Page page) {
    // False tells the caller that no page took the key, so the back key can still close the scene
    // while the page is loading.
    if (PageComponent(page) == nullptr) return false;
    switch (page) {
    case Page::NewApp: LumoraEventNewApp_N->OnLumoraEventNewAppPageClose(); break;
    case Page::NewSlot: LumoraEventNewSlot_N->OnLumoraEventNewSlotPageClose(); break;
    case Page::VideoBonus: LumoraEventVideoBonus_N->OnLumoraEventVideoBonusPageClose(); break;
    case Page::Winner: WinnerChallengeNewEvent_N->OnWinnerChallengeNewEventPageClose(); break;
    case Page::SpinCollect: LumoraEventSpinCollectChallenge_N->OnPageClose(); break;
    case Page::LuckyEggs: LumoraEventLuckyEggsChallenge_N->OnPageClose(); break;
    case Page::Lumora: LumoraEventLumoraChallenge_N->OnPageClose(); break;
    }
    return true;
}

void LumoraEventsControllers::OnBackKeyPressed() {
    BaseSceneController::OnBackKeyPressed();
    const auto page = PageOfType(LumoraEventType);
    // Once a page has taken the key, closing is up to that page: the spin-collect page, for
    // instance, may only close its help or send its collect request.
    if (page && PageBackKey(*page)) return;
    OnClose();
}

void LumoraEventsControllers::OnMaskClose() {
    // A press that comes before the delay has run down is dropped, not remembered for later.
    if (MaskCloseDelay > 0.0f) return;
    OnBackKeyPressed();
}

void LumoraEventsControllers::PageRelease(Page page) {
    engine::Component* component = PageComponent(page);
    if (component == nullptr) return;
    engine::GameObject* object = component->gameObject();
    // Switched off first, so the page disappears at once whenever the destruction itself takes
    // place.
    object->SetActive(false);
    engine::Object::Destroy(object);
    // With the field cleared PageComponent gives null again, so a second release of the same page
    // returns at the top and does not unload its bundle twice.
    switch (page) {
    case Page::NewApp: LumoraEventNewApp_N = nullptr; break;
    case Page::NewSlot: LumoraEventNewSlot_N = nullptr; break;
    case Page::VideoBonus: LumoraEventVideoBonus_N = nullptr; break;
    case Page::Winner: WinnerChallengeNewEvent_N = nullptr; break;
    case Page::SpinCollect: LumoraEventSpinCollectChallenge_N = nullptr; break;
    case Page::LuckyEggs: LumoraEventLuckyEggsChallenge_N = nullptr; break;
    case Page::Lumora: LumoraEventLumoraChallenge_N = nullptr; break;
    }
    if (const auto name = ConfiguredName(page)) {
        // The scene lets go of its request before the bundle behind it is unloaded.
        DownloadRequest(page).reset();
        const std::string bundle = LowerCase(*name);
        AssetBundleManager::UnloadAssetBundle(bundle, false);
        Debugger::Warn("UnloadAssetBundle " + bundle);
    }
}

// May be running inside a method of the very page it releases, as with OK in the notices. Such a
// caller should afterwards rely on locals and statics, not on the page's own fields.
void LumoraEventsControllers::OnClose() {
    for (Page page : kPages) PageRelease(page);
    // A close during the 1.6 second wait of a purchase would otherwise lose the new balance:
    // StopAllCoroutines below ends the coroutine that was going to send it.
    if (IsNeedSvr_ChipsUpdate && pendingChipsUpdate_)
        Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, pendingChipsUpdate_);
    // Flag and pointer are cleared together, so calling OnClose again does not send the same
    // update twice.
    IsNeedSvr_ChipsUpdate = false;
    pendingChipsUpdate_.reset();
    StopAllCoroutines();
    BaseSceneController::Close();
    EndOpening();
    // Tells OnDestroy that the opening has already been given up and must not be cleared a second
    // time.
    closed_ = true;
    auto unload = std::make_shared<UnloadAndGCData>();
    unload->NoDelay = false;
    unload->Delay = 1.0f;
    Dispatcher::Dispatch(EventName::UnloadAndGC, unload);
}

// ---- coin bursts

void LumoraEventsControllers::MoveBurstEndToCoinIcon() {
    // If the effect, the top bar or its coin icon is missing, the burst keeps the end point it
    // had.
    if (CoinCollectEffect == nullptr || CoinCollectEffect->PlaceHolder4 == nullptr) return;
    TopBar* bar = TopBar::Instance;
    if (bar == nullptr || bar->CoinIma == nullptr) return;
    CoinCollectEffect->PlaceHolder4->transform()->SetPosition(bar->CoinIma->transform()->position());
}

void LumoraEventsControllers::CollectBurst(const char* failureLog) {
    try {
        if (CoinCollectEffect == nullptr) return;
        MoveBurstEndToCoinIcon();
        // ABBuildServer puts a loaded page last among the scene's children, so the effect has to
        // be moved behind it in that order to be drawn over it.
        CoinCollectEffect->transform()->SetAsLastSibling();
        CoinCollectEffect->EffectStart();
    } catch (const std::exception& e) {
        // A null log text means that the exception goes on to the caller, as for the winner burst;
        // the three challenges pass a text, and a failing burst is only logged.
        if (failureLog == nullptr) throw;
        Debugger::Warn(failureLog, std::string(e.what()));
    }
}

LumoraEventsControllers::Result LumoraEventsControllers::OnWinnerChallengeCollectCoin(const Result&) {
    // The scene listens for all four collect events whichever page it shows, so the type decides
    // whether an event belongs to the current page.
    if (LumoraEventType == TypeWinner) CollectBurst(nullptr);
    return nullptr;
}

LumoraEventsControllers::Result LumoraEventsControllers::OnLumoraEventSpinCollectChallenge_CollectCoin(const Result&) {
    if (LumoraEventType == TypeSpinCollect) CollectBurst("OnLumoraEventSpinCollectChallenge_CollectCoin {0} ");
    return nullptr;
}

LumoraEventsControllers::Result LumoraEventsControllers::OnLumoraEventLuckyEggsChallenge_CollectCoin(const Result&) {
    if (LumoraEventType == TypeLuckyEggs) CollectBurst("OnLumoraEventLuckyEggsChallenge_CollectCoin {0} ");
    return nullptr;
}

LumoraEventsControllers::Result LumoraEventsControllers::OnLumoraEventLumoraChallenge_CollectCoin(const Result&) {
    if (LumoraEventType == TypeLumora) CollectBurst("OnLumoraEventLumoraChallenge_CollectCoin {0} ");
    return nullptr;
}

// ---- purchases

void LumoraEventsControllers::OnPagePurchaseStart(std::int32_t itemId) { pagePurchaseItemId_ = itemId; }

LumoraEventsControllers::Result LumoraEventsControllers::OnPurchasingEnd(const Result& eventData) {
    const auto end = std::dynamic_pointer_cast<PurchasingEndEventData>(eventData);
    // Only a failed purchase forgets the item here. After a success it must stay remembered,
    // because the store's confirmation is checked against it.
    if (end && !end->IsSucess) pagePurchaseItemId_.reset();
    return nullptr;
}

LumoraEventsControllers::Result LumoraEventsControllers::OnSvr_StoreChallengeSucess(const Result& eventData) {
    if (!gameObject()->activeInHierarchy()) return nullptr;
    const auto bought = std::dynamic_pointer_cast<Svr_StoreBuySucessEventData>(eventData);
    const std::int32_t item = bought && bought->OrderResp_N ? bought->OrderResp_N->item_id : 0;
    // Lets through only the purchase started on this page: with item 5 remembered, a confirmation
    // of item 7 is logged and left alone, and so is a restored purchase or one arriving with
    // nothing remembered.
    if (!bought || bought->IsRestore || !pagePurchaseItemId_ || *pagePurchaseItemId_ != item) {
        Debugger::Warn("OnSvr_StoreChallengeSucess: the confirmation of item {0} is not this page's purchase", item);
        return nullptr;
    }
    // Forgotten before the coroutine starts, so a repeated confirmation of the same item does not
    // run the burst and the close again.
    pagePurchaseItemId_.reset();
    StartCoroutine(OnStoreStoreChallengeSucessProcess(bought->Svr_ChipsUpdateEventData_N));
    return nullptr;
}

engine::Routine LumoraEventsControllers::OnStoreStoreChallengeSucessProcess(
    std::shared_ptr<Svr_ChipsUpdateEventData> chipsUpdate) {
    co_await engine::NextFrame();
    MoveBurstEndToCoinIcon();
    if (CoinCollectEffect != nullptr) CoinCollectEffect->EffectStart();
    // From here on the update is owed. OnClose looks at both the flag and the pointer, and sends
    // the update itself if the scene closes during the wait below.
    IsNeedSvr_ChipsUpdate = true;
    pendingChipsUpdate_ = chipsUpdate;
    Debugger::Warn("OnStoreStoreChallengeSucessProcess IsNeedSvr_ChipsUpdate {0}", std::string("True"));
    co_await engine::WaitForSecondsRealtime(1.6f);
    if (pendingChipsUpdate_) Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, pendingChipsUpdate_);
    // Cleared after sending, so the OnClose at the end finds nothing left to send.
    pendingChipsUpdate_.reset();
    IsNeedSvr_ChipsUpdate = false;
    co_await engine::WaitForSecondsRealtime(1.0f);
    // A completed purchase ends the scene by itself, 2.6 seconds after the burst began: 1.6 until
    // the balance is sent and 1.0 more.
    OnClose();
}
