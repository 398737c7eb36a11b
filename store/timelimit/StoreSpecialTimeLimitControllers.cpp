/*
 * Opens one page of a time-limited store, reacts to confirmed purchases and closes the scene.
 * OnView maps the page type to a kind, OpenPage waits until the download routine has filled that
 * kind's holder, and then copies the wanted page from it. A confirmation leads either to the wheel
 * page or to the success process, which ends in OnClose. The arrays are indexed by kind, and
 * closed_ lets the close step run once and stops a success process that is still waiting.
 */
#include "store/timelimit/StoreSpecialTimeLimitControllers.h"

#include "app/bus/Dispatcher.h"
#include "app/bus/EventNames.h"
#include "app/config/ConfigSettingModel.h"
#include "app/log/Debugger.h"
#include "app/payloads/UnloadAndGCData.h"
#include "app/player/UserModel.h"
#include "app/replies/Svr_StoreBuySucessEventData.h"
#include "app/scenes/MainController.h"
#include "app/services/ServiceSlot.h"
#include "lobby/home/HomeControllers.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "store/StoreClosing.h"
#include "store/purchase/StoreOrder.h"
#include "store/timelimit/PromotePageBundle.h"
#include "store/timelimit/StoreSpecialTimeLimitHolder.h"
#include "store/timelimit/StoreSpecialTimeLimitPage.h"
#include "store/wheel/StoreSpecialTimeLimit_Wheel_Store_Wheel.h"
#include "ui/topbar/TopBar.h"

using AppUtilities::Debugger;

namespace {

// Awake and OnDestroy share this name, so the handler is removed from the same event it was added
// to.
constexpr const char* kBuySucess = NetEvents::Svr_StoreBuySucess;

StoreSpecialTimeLimitControllers::Product CatalogueProduct(const StoreSpecialTimeLimitControllers::Offer& offer) {
    // An offer without an item, or a call before the main controller exists, gives a null product;
    // FestivalSet stores that null beside its offer.
    if (!offer || !offer->item || MainController::Instance == nullptr) return nullptr;
    if (auto product = MainController::Instance->MarketProductGet(offer->item->id)) return product;
    return MainController::Instance->MarketProductGet_Special(offer->item->id);
}

using Page = StoreSpecialTimeLimitPage;
using Scene = StoreSpecialTimeLimitControllers;

// The page types the view opens: kind, intro page or store page.
struct Opening {
    const char* Type;
    Scene::Kind Kind;
    bool Intro;
};
// Read in both directions: OnView goes from type to kind and page, PageTypeOf from kind and page
// to type. The multiplier wheel's type has no row, so viewing with that type opens no page.
constexpr Opening kOpenings[] = {
    {Page::Festival_Store, Scene::Festival, false}, {Page::Feature_Store, Scene::Feature, false},
    {Page::Wheel_Store, Scene::Wheel, false},       {Page::Festival_Store_Normal, Scene::Festival, true},
    {Page::Feature_Page, Scene::Feature, true},     {Page::Wheel_Page, Scene::Wheel, true},
};

// The type of a kind's intro or store page.
const char* PageTypeOf(Scene::Kind kind, bool intro) {
    for (const Opening& opening : kOpenings)
        if (opening.Kind == kind && opening.Intro == intro) return opening.Type;
    return "";
}

}  // namespace

void StoreSpecialTimeLimitControllers::FestivalSet(const std::vector<Offer>& offers,
                                                   const std::shared_ptr<PromoteConfig>& config) {
    // Tested before the first assignment, so offers, products and configuration are replaced
    // together or not at all.
    if (offers.size() != 3) return;
    PromoteInfo_Festival_1 = offers[0];
    PromoteInfo_Festival_2 = offers[1];
    PromoteInfo_Festival_3 = offers[2];
    MarketProduct_Festival_1 = CatalogueProduct(offers[0]);
    MarketProduct_Festival_2 = CatalogueProduct(offers[1]);
    MarketProduct_Festival_3 = CatalogueProduct(offers[2]);
    PromoteConfig_Festival = config;
}

std::shared_ptr<PromoteConfig> StoreSpecialTimeLimitControllers::KindConfig(Kind kind) const {
    switch (kind) {
    case Festival: return PromoteConfig_Festival;
    case Feature: return PromoteConfig_Feature;
    case Wheel: return PromoteConfig_Wheel;
    }
    return nullptr;
}

// Festival values go to the statics and outlive the scene, the others to this scene's fields. A
// null config also clears the kind's player data, and OnClose then skips that kind's bundle.
void StoreSpecialTimeLimitControllers::SetKindConfig(Kind kind, const std::shared_ptr<PromoteConfig>& config) {
    std::shared_ptr<PromoteData> data;
    if (const auto user = UserModel::Instance(); user != nullptr && config != nullptr)
        data = user->PromoteDataGet(config->PromoteName);
    switch (kind) {
    case Festival:
        PromoteConfig_Festival = config;
        PromoteData_Festival = data;
        break;
    case Feature:
        PromoteConfig_Feature = config;
        PromoteData_Feature = data;
        break;
    case Wheel:
        PromoteConfig_Wheel = config;
        PromoteData_Wheel = data;
        break;
    }
}

void StoreSpecialTimeLimitControllers::Awake() {
    StoreSceneController::Awake();
    // Set before the first Update, which counts it down; until it reaches 0, OnMaskClose ignores
    // taps.
    MaskCloseDelay = MaskCloseDelaySet;
    Dispatcher::Register(kBuySucess,
                         Dispatcher::DispatchEventHandler(
                             this, &StoreSpecialTimeLimitControllers::OnSvr_StoreSpecialTimeLimitOfferSucess));
}

void StoreSpecialTimeLimitControllers::OnView() {
    BaseSceneController::OnView();
    // Forgets a spin bought in an earlier view, so a confirmation counts as a spin only after a
    // new purchase here sets the flag again.
    IsSpinPromotion = false;
    Debugger::Warn("StoreSpecialTimeLimitControllers OnView {0}", StoreSpecialTimeLimitType);
    if (BgMaskIma != nullptr) BgMaskIma->gameObject()->SetActive(true);
    for (const Opening& opening : kOpenings) {
        if (StoreSpecialTimeLimitType == opening.Type) {
            StartCoroutine(OpenPage(opening.Kind, opening.Intro, false));
            break;
        }
    }
    IsStoreSpecialTimeLimitOfferSucess = false;
}

// With IsNoNeedDownload false it looks up the configuration and starts the load; with true it goes
// straight to the wait, which ends at once if the holder is there. Both ways then share the
// copying steps.
engine::Routine StoreSpecialTimeLimitControllers::OpenPage(Kind kind, bool intro, bool IsNoNeedDownload) {
    if (!IsNoNeedDownload) {
        const auto config = ConfigSettingModel::PromoteConfigGet(std::string(PromoteNames[kind]));
        // Stored before the null test, so a missing entry also replaces a festival configuration
        // left in the static field.
        SetKindConfig(kind, config);
        if (config == nullptr) {
            Debugger::Warn("StoreSpecialTimeLimitControllers: no configuration entry {0}", PromoteNames[kind]);
            OnClose();
            co_return;
        }
        // Started but not awaited: the loop below watches the holder field, not the end of this
        // routine. It reads the kind's configuration, so SetKindConfig has to come first.
        StartCoroutine(ABPromote_Download(kind));
    }
    while (StoreSpecialTimeLimit_N[kind] == nullptr) co_await engine::WaitForSecondsRealtime(PageCheckSeconds);

    StoreSpecialTimeLimitHolder* holder = StoreSpecialTimeLimit_N[kind].get();
    engine::GameObject* pageTemplate = intro ? holder->Page_N.get() : holder->Store_N.get();
    if (pageTemplate == nullptr) {
        Debugger::Warn("StoreSpecialTimeLimitControllers: {0} has no page {1}", PromoteNames[kind],
                       PageTypeOf(kind, intro));
        co_return;
    }
    const bool wheelStore = kind == Wheel && !intro;
    engine::GameObject* copy = engine::GameObject::Instantiate(pageTemplate, transform());
    copy->transform()->SetLocalScale(engine::Vector3::one());
    copy->transform()->SetSiblingIndex(1);
    // The wheel store's copy starts inactive, other pages start active; OnPage is called in both
    // cases.
    copy->SetActive(!wheelStore);
    auto* page = copy->GetComponent<StoreSpecialTimeLimitPage>();
    if (page == nullptr) {
        Debugger::Warn("StoreSpecialTimeLimitControllers: {0} has no page class", PageTypeOf(kind, intro));
        engine::Object::Destroy(copy);
        co_return;
    }
    // Set before OnPage, so the page already knows its type when it starts.
    page->PageType = PageTypeOf(kind, intro);
    (intro ? IntroPage_N : StorePage_N)[kind] = page;
    // Made along with the store page because the confirmation handler tests this field to decide
    // whether a wheel can be shown. An existing wheel page is kept.
    if (wheelStore && holder->Wheel_N != nullptr && StoreSpecialTimeLimit_Wheel_Store_Wheel_N == nullptr) {
        engine::GameObject* wheel = engine::GameObject::Instantiate(holder->Wheel_N.get(), transform());
        wheel->transform()->SetLocalScale(engine::Vector3::one());
        wheel->transform()->SetSiblingIndex(2);
        wheel->SetActive(false);
        StoreSpecialTimeLimit_Wheel_Store_Wheel_N = wheel->GetComponent<StoreSpecialTimeLimit_Wheel_Store_Wheel>();
    }
    // Comes last: the page is already in IntroPage_N or StorePage_N, where OnIntroPageClick and
    // ShowWheel look it up.
    page->OnPage();
}

engine::Routine StoreSpecialTimeLimitControllers::ABPromote_Download(Kind kind) {
    // Load writes through this local's address; awaiting Load keeps the local alive until the
    // write is done.
    engine::Ref<engine::GameObject> made;
    co_await StartCoroutine(
        PromotePageBundle::Load(KindConfig(kind), transform(), 1, &promote_DownloadRequest[kind], &made));
    if (made == nullptr) co_return;
    StoreSpecialTimeLimit_N[kind] = made->GetComponent<StoreSpecialTimeLimitHolder>();
    if (StoreSpecialTimeLimit_N[kind] == nullptr) {
        Debugger::Warn("StoreSpecialTimeLimitControllers: {0} has no holder", PromoteNames[kind]);
        // No field refers to the object once the holder lookup fails, so it is destroyed here.
        engine::Object::Destroy(made.get());
    }
}

void StoreSpecialTimeLimitControllers::OnIntroPageClick(StoreSpecialTimeLimitPage& page) {
    for (int kind = Festival; kind <= Wheel; ++kind) {
        // The page is recognized by identity. For example, the page held at index 1 opens the
        // Feature store page; a page not held in this array changes nothing.
        if (IntroPage_N[kind].get() != &page) continue;
        page.gameObject()->SetActive(false);
        StartCoroutine(OpenPage(static_cast<Kind>(kind), false, true));
        return;
    }
}

std::shared_ptr<IEventData> StoreSpecialTimeLimitControllers::OnSvr_StoreSpecialTimeLimitOfferSucess(
    const std::shared_ptr<IEventData>& eventData) {
    const auto bought = std::dynamic_pointer_cast<Svr_StoreBuySucessEventData>(eventData);
    const auto& stored = ClientBase::Svr_StoreBuySucessEventData_N;
    // The event's own order comes first; the stored payload is used only when the event has
    // another type or is null. For example, after item 12 was bought with a spin, an order for 12
    // shows the wheel, while one for 15 logs the warning below and starts the success process.
    const auto& order = bought != nullptr ? bought->OrderResp_N : (stored != nullptr ? stored->OrderResp_N : nullptr);
    // Only the confirmation of the item bought here with its spin shows the wheel.
    // Without its wheel page (a bundle without the template) the purchase is paid out as any other.
    if (order != nullptr && IsSpinPromotion && order->item_id == SpinPromotionItemId &&
        StoreSpecialTimeLimit_Wheel_Store_Wheel_N != nullptr) {
        ShowWheel();
        return nullptr;
    }
    if (order != nullptr && IsSpinPromotion)
        Debugger::Warn("StoreSpecialTimeLimitControllers: confirmation of item {0} while the spin of item {1} waits",
                       order->item_id, SpinPromotionItemId);
    StartCoroutine(OnStoreSpecialTimeLimitOfferSucessProcess());
    return nullptr;
}

void StoreSpecialTimeLimitControllers::ShowWheel() {
    if (StorePage_N[Wheel] != nullptr) StorePage_N[Wheel]->gameObject()->SetActive(false);
    if (StoreSpecialTimeLimit_Wheel_Store_Wheel_N != nullptr)
        StoreSpecialTimeLimit_Wheel_Store_Wheel_N->gameObject()->SetActive(true);
    // From here on the back key spins the wheel instead of closing the scene.
    StoreSpecialTimeLimitType = Page::Wheel_Store_Wheel;
}

void StoreSpecialTimeLimitControllers::OnOnSvr_StoreSpecialTimeLimitOfferSucess() {
    // Started directly and not through the confirmation handler, whose spin test could bring the
    // wheel page up again.
    StartCoroutine(OnStoreSpecialTimeLimitOfferSucessProcess());
    IsStoreSpecialTimeLimitOfferSucess = true;
}

// Timeline in real time: the burst one frame after the start, the coin change 1.6 s later, the
// close at 2.6 s. A missing effect or end point leaves out only that part of the animation.
engine::Routine StoreSpecialTimeLimitControllers::OnStoreSpecialTimeLimitOfferSucessProcess() {
    co_await engine::NextFrame();
    if (closed_) co_return;
    if (ParticlesCoinCollect* effect = CoinCollectEffect_SpecialTimeLimitOffer.get()) {
        if (SourceRectTransform != nullptr && effect->PlaceHolder0 != nullptr) {
            engine::Transform* start = effect->PlaceHolder0->transform();
            const engine::Vector3 from = SourceRectTransform->transform()->position();
            // Only x and y come from the source, the start point keeps its depth: a source at (3,
            // 4, 9) and a start at z 1 give (3, 4, 1).
            start->SetPosition({from.x, from.y, start->position().z});
        }
        const TopBar* bar = TopBar::Instance.get();
        if (bar != nullptr && bar->CoinIma != nullptr && effect->PlaceHolder4 != nullptr)
            effect->PlaceHolder4->transform()->SetPosition(bar->CoinIma->transform()->position());
        effect->EffectStart();
    }
    // Raised before the wait, so a close during the 1.6 s finds the coin change pending and sends
    // it itself.
    IsNeedSvr_SpecialTimeLimitOfferChipsUpdate = true;
    Debugger::Warn("OnStoreSpecialTimeLimitOfferSucessProcess IsNeedSvr_ChipsUpdate {0}",
                   IsNeedSvr_SpecialTimeLimitOfferChipsUpdate);
    co_await engine::WaitForSecondsRealtime(ChipsUpdateDelay);
    // A close in the meantime has sent it already.
    if (closed_) co_return;
    SendHeldChipsUpdate();
    co_await engine::WaitForSecondsRealtime(CloseDelay);
    OnClose();
}

void StoreSpecialTimeLimitControllers::SendHeldChipsUpdate() {
    if (!IsNeedSvr_SpecialTimeLimitOfferChipsUpdate) return;
    // Cleared before dispatching, so a handler that leads back here, or a later close, does not
    // send the same change twice.
    IsNeedSvr_SpecialTimeLimitOfferChipsUpdate = false;
    StoreOrder::SendChipsUpdate();
}

void StoreSpecialTimeLimitControllers::DestroyPages() {
    // Generic because the references have different types. Deactivating hides the page at once,
    // whenever the destruction takes effect, and clearing the reference makes a second call do
    // nothing.
    auto drop = [](auto& ref) {
        if (ref == nullptr) return;
        engine::GameObject* object = ref->gameObject();
        object->SetActive(false);
        engine::Object::Destroy(object);
        ref = nullptr;
    };
    for (int kind = Festival; kind <= Wheel; ++kind) {
        drop(IntroPage_N[kind]);
        drop(StorePage_N[kind]);
    }
    drop(StoreSpecialTimeLimit_Wheel_Store_Wheel_N);
}

void StoreSpecialTimeLimitControllers::OnClose() {
    if (closed_) return;
    // Set before the other steps, so a step that leads back to this method returns at once.
    closed_ = true;
    if (HomeControllers::Instance == nullptr) {
        // The pages go before their bundles are unloaded, since they were copied from those
        // bundles' assets.
        DestroyPages();
        for (int kind = Festival; kind <= Wheel; ++kind) {
            const auto config = KindConfig(static_cast<Kind>(kind));
            // The festival's entry is static, so its bundle is unloaded even if only FestivalSet
            // supplied the entry and this scene opened another kind.
            if (config == nullptr) continue;
            promote_DownloadRequest[kind] = nullptr;
            const std::string bundle = StoreClosing::BundleName(config->PromoteName.value_or(""));
            ServiceSlot<IBundleService>::Get().UnloadAssetBundle(bundle, false);
            Debugger::Warn("UnloadAssetBundle {0}", bundle);
        }
        StoreClosing::AskCloseShopInterstitial();
    }
    SendHeldChipsUpdate();
    Close();
    IsShow = false;
    if (ClientBase::Store_NeedRefresh) {
        // Without a client the flag stays set, and the refresh remains due for a later close.
        if (ClientGameSlot* client = ClientGameSlot::Instance.get()) {
            ClientBase::Store_NeedRefresh = false;
            client->Store_Items();
            client->Store_PromoteItems();
        }
    }
    if (WelcomeOfferNeed) {
        // Cleared first, because the flag is static and would otherwise repeat the check at the
        // next scene's close.
        WelcomeOfferNeed = false;
        StoreClosing::OpenWelcomeOffer();
    }
    auto release = std::make_shared<UnloadAndGCData>();
    release->NoDelay = false;
    release->Delay = UnloadDelay;
    Dispatcher::Dispatch(EventName::UnloadAndGC, release);
}

void StoreSpecialTimeLimitControllers::OnBackKeyPressed() {
    BaseSceneController::OnBackKeyPressed();
    const std::string& type = StoreSpecialTimeLimitType;
    if (type == Page::Wheel_Store_Wheel) {
        if (StoreSpecialTimeLimit_Wheel_Store_Wheel_N != nullptr) StoreSpecialTimeLimit_Wheel_Store_Wheel_N->OnSpin();
        // Returns without closing even when the wheel page is missing; the scene then closes
        // through the success process.
        return;
    }
    // Each page's close, or without its page the same: the festival intro page and the feature and wheel store
    // pages ask for the welcome-offer check. The type stays when an intro page hands over to its store page.
    if (const Page::Kind* kind = Page::KindOf(type); kind != nullptr && kind->CloseAsksWelcomeOffer)
        WelcomeOfferNeed = true;
    OnClose();
}

void StoreSpecialTimeLimitControllers::OnMaskClose() {
    if (MaskCloseDelay > 0.0f) return;
    // A tap follows the same rules as the back key for each page type, so on the wheel page it
    // spins.
    OnBackKeyPressed();
}

void StoreSpecialTimeLimitControllers::Update() {
    // Uses unscaled time, so a paused or slowed game does not lengthen the delay. At 0.5 s a
    // frame, 2.0 reaches 0 after four frames; a last step may end below 0, which OnMaskClose
    // treats the same.
    if (MaskCloseDelay > 0.0f) MaskCloseDelay -= engine::Time::unscaledDeltaTime();
}

void StoreSpecialTimeLimitControllers::OnDestroy() {
    // Names the same event and handler as Awake; a registration left behind would call into a
    // destroyed scene.
    Dispatcher::Unregister(kBuySucess,
                           Dispatcher::DispatchEventHandler(
                               this, &StoreSpecialTimeLimitControllers::OnSvr_StoreSpecialTimeLimitOfferSucess));
    StoreSceneController::OnDestroy();
    // The flag is static and would otherwise carry over into the next scene.
    IsSpinPromotion = false;
}
