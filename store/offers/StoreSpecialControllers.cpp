/*
 * Runs the special-offer scene from the choice of a page to its teardown. OnView picks the page by
 * StoreSpecialType, and OpenPage starts two coroutines: one builds the page from its bundle, the
 * other polls until it can be shown. They meet in the page's Ref member, which the adopt callback
 * fills and the show callback reads. A confirmed purchase starts a timed sequence that ends in
 * OnClose, where closed_ lets the teardown run once. Offers, products and configuration entries
 * are statics that outlast the scene; bundle loads and page references belong to the instance.
 */
#include "store/offers/StoreSpecialControllers.h"

#include <algorithm>

#include "app/bus/Dispatcher.h"
#include "app/bus/EventNames.h"
#include "app/log/Debugger.h"
#include "app/payloads/UnloadAndGCData.h"
#include "app/player/UserModel.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/MainController.h"
#include "app/services/IPurchaseService.h"
#include "slots/engine/BankruptOfferChoice.h"
#include "store/StoreClosing.h"
#include "store/StoreControllers.h"
#include "store/StoreScenesService.h"
#include "store/offers/StoreBankruptOffer.h"
#include "store/offers/StoreFirstOffer.h"
#include "store/offers/StoreWelcomeOffer.h"
#include "store/purchase/StoreOrder.h"
#include "store/wheel/StoreWheelSaleOffer.h"
#include "ui/topbar/TopBar.h"

using AppUtilities::Debugger;

void StoreSpecialControllers::PromoteDateIntial() {
    // The list holds addresses so that reset acts on the statics themselves; a list of shared_ptr
    // values would empty copies and leave the slots filled.
    for (Offer* offer : {&PromoteInfo_BankruptOffer_1_1, &PromoteInfo_BankruptOffer_1_2, &PromoteInfo_BankruptOffer_1_3,
                         &PromoteInfo_BankruptOffer_2_1, &PromoteInfo_BankruptOffer_2_2, &PromoteInfo_BankruptOffer_2_3,
                         &PromoteInfo_BankruptOffer_3_1, &PromoteInfo_BankruptOffer_4_1, &PromoteInfo_BankruptOffer_4_2,
                         &PromoteInfo_BankruptOffer_4_3})
        offer->reset();
    for (Product* product :
         {&MarketProduct_BankruptOffer_1_1, &MarketProduct_BankruptOffer_1_2, &MarketProduct_BankruptOffer_1_3,
          &MarketProduct_BankruptOffer_2_1, &MarketProduct_BankruptOffer_2_2, &MarketProduct_BankruptOffer_2_3,
          &MarketProduct_BankruptOffer_3_1, &MarketProduct_BankruptOffer_4_1, &MarketProduct_BankruptOffer_4_2,
          &MarketProduct_BankruptOffer_4_3})
        product->reset();
}

// Returns a reference so that callers can fill a slot as well as read it. Tier and position count
// from 1: tier 2, position 3 reads slots[1][2], which is PromoteInfo_BankruptOffer_2_3.
StoreSpecialControllers::Offer& StoreSpecialControllers::BankruptOfferSlot(int tier, int n) {
    static Offer none;
    Offer* slots[4][3] = {
        {&PromoteInfo_BankruptOffer_1_1, &PromoteInfo_BankruptOffer_1_2, &PromoteInfo_BankruptOffer_1_3},
        {&PromoteInfo_BankruptOffer_2_1, &PromoteInfo_BankruptOffer_2_2, &PromoteInfo_BankruptOffer_2_3},
        {&PromoteInfo_BankruptOffer_3_1, nullptr, nullptr},
        {&PromoteInfo_BankruptOffer_4_1, &PromoteInfo_BankruptOffer_4_2, &PromoteInfo_BankruptOffer_4_3}};
    // The range test comes first, so the table is never indexed outside its bounds. Tier 3,
    // position 2 passes the test but meets a nullptr entry, as that tier has one position.
    Offer* slot = tier >= 1 && tier <= 4 && n >= 1 && n <= 3 ? slots[tier - 1][n - 1] : nullptr;
    if (slot != nullptr) return *slot;
    // The blank is shared by all misses and can be written through the returned reference, so it
    // is emptied again before it is handed out.
    none.reset();
    return none;
}

// The product counterpart of BankruptOfferSlot: the same tier and position must give the product
// that belongs to that offer, so the two tables have to keep the same layout.
StoreSpecialControllers::Product& StoreSpecialControllers::BankruptProductSlot(int tier, int n) {
    static Product none;
    Product* slots[4][3] = {
        {&MarketProduct_BankruptOffer_1_1, &MarketProduct_BankruptOffer_1_2, &MarketProduct_BankruptOffer_1_3},
        {&MarketProduct_BankruptOffer_2_1, &MarketProduct_BankruptOffer_2_2, &MarketProduct_BankruptOffer_2_3},
        {&MarketProduct_BankruptOffer_3_1, nullptr, nullptr},
        {&MarketProduct_BankruptOffer_4_1, &MarketProduct_BankruptOffer_4_2, &MarketProduct_BankruptOffer_4_3}};
    Product* slot = tier >= 1 && tier <= 4 && n >= 1 && n <= 3 ? slots[tier - 1][n - 1] : nullptr;
    if (slot != nullptr) return *slot;
    none.reset();
    return none;
}

// Tiers count from 0 here, unlike the bankrupt tiers: 0 to 5 are real slots, while 6 or -1 gives
// the emptied blank.
StoreSpecialControllers::Offer& StoreSpecialControllers::FirstOfferSlot(int tier) {
    static Offer none;
    Offer* slots[] = {&PromoteInfo_FirstOffer_0, &PromoteInfo_FirstOffer_1, &PromoteInfo_FirstOffer_2,
                      &PromoteInfo_FirstOffer_3, &PromoteInfo_FirstOffer_4, &PromoteInfo_FirstOffer_5};
    if (tier >= 0 && tier < 6) return *slots[tier];
    none.reset();
    return none;
}

// Uses the same tier numbers as FirstOfferSlot, so one index reaches an offer and its product.
StoreSpecialControllers::Product& StoreSpecialControllers::FirstOfferProduct(int tier) {
    static Product none;
    Product* slots[] = {&MarketProduct_FirstOffer_0, &MarketProduct_FirstOffer_1, &MarketProduct_FirstOffer_2,
                        &MarketProduct_FirstOffer_3, &MarketProduct_FirstOffer_4, &MarketProduct_FirstOffer_5};
    if (tier >= 0 && tier < 6) return *slots[tier];
    none.reset();
    return none;
}

namespace {

// Shared by Awake and OnDestroy, so that registering and unregistering use the same event name.
constexpr const char* kBuySucess = NetEvents::Svr_StoreBuySucess;

}  // namespace

void StoreSpecialControllers::Awake() {
    StoreSceneController::Awake();
    MaskCloseDelay = MaskCloseDelaySet;
    // OnDestroy takes this handler off again with the same event, object and method; the three
    // have to stay matched, or the dispatcher would keep a handler to a destroyed scene.
    Dispatcher::Register(
        kBuySucess, Dispatcher::DispatchEventHandler(this, &StoreSpecialControllers::OnSvr_StoreSpecialOfferSucess));
}

void StoreSpecialControllers::OnView() {
    BaseSceneController::OnView();
    Debugger::Warn("StoreSpecialControllers OnView {0}", StoreSpecialType);
    // StoreSpecialType is a std::string, so each test compares the text and not the address of the
    // constant.
    if (StoreSpecialType == FirstOffer) {
        OnFirstOfferPage(nullptr);
    } else if (StoreSpecialType == WelcomeOffer) {
        OnWelcomeOfferPage(nullptr);
    } else if (StoreSpecialType == BankruptOffer) {
        OnBankruptOfferPage(nullptr);
    } else if (StoreSpecialType == WheelSaleOffer) {
        if (BgMaskIma != nullptr) BgMaskIma->gameObject()->SetActive(true);
        // Replaces the 2 s from Awake with 4 s, so a background tap is ignored for longer on the
        // wheel-sale page.
        MaskCloseDelay = WheelSaleMaskCloseDelay;
        StartCoroutine(StoreWheelSaleOffer::OpenIn(*this));
    } else {
        // A type without a page: the background stays and the back key closes the scene.
        if (BgMaskIma != nullptr) BgMaskIma->gameObject()->SetActive(true);
        Debugger::Warn("StoreSpecialControllers: no page for {0}", StoreSpecialType);
    }
}

void StoreSpecialControllers::OnFirstOfferPage(const std::shared_ptr<IEventData>&) {
    OpenPage(
        {&PromoteConfig_FirstOffer, &PromoteData_FirstOffer, &promote_DownloadRequest_FirstOffer},
        [this](engine::GameObject* page) {
            // Stores the component and tests it in one step; a null result makes BuildPage destroy
            // the new object.
            return (StoreFirstOffer_N = page->GetComponent<StoreFirstOffer>()) != nullptr;
        },
        [this] {
            if (StoreFirstOffer_N == nullptr) return false;
            StoreFirstOffer_N->OnFirstOfferPage(nullptr);
            // Sent once per opening, because returning true ends the polling in ShowPage.
            Dispatcher::Dispatch(StoreFirstOfferOpen);
            return true;
        });
}

void StoreSpecialControllers::OnWelcomeOfferPage(const std::shared_ptr<IEventData>&) {
    OpenPage(
        {&PromoteConfig_WelcomeOffer, &PromoteData_WelcomeOffer, &promote_DownloadRequest_WelcomeOffer},
        [this](engine::GameObject* page) {
            return (StoreWelcomeOffer_N = page->GetComponent<StoreWelcomeOffer>()) != nullptr;
        },
        [this] {
            if (StoreWelcomeOffer_N == nullptr) return false;
            StoreWelcomeOffer_N->OnWelcomeOfferPage(nullptr);
            return true;
        });
}

void StoreSpecialControllers::OnBankruptOfferPage(const std::shared_ptr<IEventData>&) {
    OpenPage(
        {&PromoteConfig_BankruptOffer, &PromoteData_BankruptOffer, &promote_DownloadRequest_BankruptOffer},
        [this](engine::GameObject* page) {
            return (StoreBankruptOffer_N = page->GetComponent<StoreBankruptOffer>()) != nullptr;
        },
        [this] {
            // A pending page takes this route at each check, so even a finished page stays hidden
            // until the purchase catalogue is in.
            if (IsBankruptOfferPending) return ShowPendingBankruptOffer();
            if (StoreBankruptOffer_N == nullptr) return false;
            StoreBankruptOffer_N->OnBankruptOfferPage();
            return true;
        });
}

// False means "ask again at the next check". It waits while the catalogue is missing, or while
// there is no page and the build is still running; a build that ended without a page goes on to
// the coin store instead of waiting for good.
bool StoreSpecialControllers::ShowPendingBankruptOffer() {
    const bool catalogue = ServiceSlot<IPurchaseService>::Get().IsIAPIntial();
    if (!catalogue || (StoreBankruptOffer_N == nullptr && !pageBuildDone_)) return false;
    IsBankruptOfferPending = false;
    // This scene is the one showing, so tier 4 is not held back by it.
    const BankruptOfferChoice choice = StoreBankruptOffer_N != nullptr
                                           ? BankruptOfferChoice::FromClient(PromoteConfig_BankruptOffer, false)
                                           : BankruptOfferChoice{};
    // The branch uses the page without a null test, so the blank choice made when there is no page
    // has to count as Page::Store.
    if (choice.Chosen != BankruptOfferChoice::Page::Store) {
        StoreScenesService::Shared().SetBankruptOffers(choice.Offers, BankruptOffer);
        StoreBankruptOffer_N->OnBankruptOfferPage();
        return true;
    }
    Debugger::Warn("StoreSpecialControllers: no bankrupt offer to show, the coin store opens");
    // OnClose does not depend on the page having been built. The coin store is navigated to only
    // if it is not already showing; true is returned either way, which stops the polling.
    OnClose();
    if (!StoreControllers::IsShow && MainController::Instance != nullptr)
        MainController::Instance->NavigateTo(ConfigSceneModel::Store);
    return true;
}

void StoreSpecialControllers::OpenPage(PageSource source, std::function<bool(engine::GameObject*)> adopt,
                                       std::function<bool()> show) {
    if (BgMaskIma != nullptr) BgMaskIma->gameObject()->SetActive(true);
    // Both routines start at once and neither awaits the other, so the first show check can come
    // before there is a page; the callback must then return false.
    StartCoroutine(BuildPageThenMark(source, std::move(adopt)));
    StartCoroutine(ShowPage(std::move(show)));
}

// BuildPage can leave early in three places: no configuration entry, no load or no asset. Setting
// the flag in this wrapper covers them all, and ShowPendingBankruptOffer relies on that to stop
// waiting.
engine::Routine StoreSpecialControllers::BuildPageThenMark(PageSource source,
                                                           std::function<bool(engine::GameObject*)> adopt) {
    co_await StartCoroutine(BuildPage(source, std::move(adopt)));
    pageBuildDone_ = true;
}

// The first check comes without a wait, the next ones at about 0.2, 0.4 and 0.6 s, so a page ready
// after 0.5 s shows at about 0.6 s. The callback is taken by value because the routine outlives
// the call that started it.
engine::Routine StoreSpecialControllers::ShowPage(std::function<bool()> show) {
    while (!show()) co_await engine::WaitForSecondsRealtime(PageCheckSeconds);
}

engine::Routine StoreSpecialControllers::BuildPage(PageSource source, std::function<bool(engine::GameObject*)> adopt) {
    if (*source.config == nullptr) co_return;
    co_await engine::WaitUntil([] { return ClientBase::IsConfigSettingSetFromNet; });
    // Read after the wait, so an entry replaced in the meantime counts. The local share then keeps
    // one name and version for the load and the player's record, even if the static changes during
    // the download.
    const auto config = *source.config;
    const std::string name = config->PromoteName.value_or("");
    const std::string bundle = StoreClosing::BundleName(name);
    *source.request = ServiceSlot<IBundleService>::Get().LoadAssetAsync("Promote", bundle, config->PromoteVersion, name,
                                                                        engine::BundleAssetKind::Template);
    Debugger::Warn("Download {0}-{1}", bundle, config->PromoteVersion);
    // The scene keeps the load alive; the wait holds only its address.
    IBundleLoad* load = source.request->get();
    if (load == nullptr) co_return;
    co_await engine::WaitUntil([load] { return load->IsDone(); });
    // A failed download hands out no asset; the player's record is left as it was.
    const auto asset = load->GetAsset<engine::TemplateAsset>();
    if (asset == nullptr) {
        Debugger::Warn("StoreSpecialControllers: bundle {0} gave no page", bundle);
        co_return;
    }
    // The scene template's last two children stay above the page.
    const int place = std::max(0, transform()->childCount() - 2);
    // The place was worked out before the page joined the children. With 5 children it is 3: the
    // page is moved to index 3 and the former last two follow at 4 and 5. With fewer than two
    // children the place is 0.
    if (engine::GameObject* page = asset->Instantiate(transform())) {
        page->transform()->SetLocalScale(engine::Vector3::one());
        page->transform()->SetSiblingIndex(place);
        // Kept hidden until the show callback runs, which may be one polling interval later.
        page->SetActive(false);
        if (!adopt(page)) {
            Debugger::Warn("StoreSpecialControllers: {0} has no page of {1}", name, StoreSpecialType);
            engine::Object::Destroy(page);
        }
    }
    // Reached once the asset has loaded, even if the page was not adopted. Without a user the
    // stored record stays as it was; with one it is replaced by the lookup's result, which may be
    // null.
    if (const auto user = UserModel::Instance()) {
        *source.data = user->PromoteDataGet(config->PromoteName);
        if (*source.data != nullptr) (*source.data)->PromoteVersion = config->PromoteVersion;
    }
}

std::shared_ptr<IEventData> StoreSpecialControllers::OnSvr_StoreSpecialOfferSucess(const std::shared_ptr<IEventData>&) {
    // The wheel deals with its own purchase, so the coin flight and timed close are skipped for
    // it.
    if (StoreSpecialType == WheelSaleOffer) return nullptr;
    StartCoroutine(OnStoreSpecialOfferSucessProcess());
    return nullptr;
}

engine::Routine StoreSpecialControllers::OnStoreSpecialOfferSucessProcess() {
    co_await engine::NextFrame();
    ParticlesCoinCollect* effect = CoinCollectEffect_SpecialOffer.get();
    if (effect != nullptr) {
        const TopBar* bar = TopBar::Instance.get();
        // The flight's target is moved onto the top bar's coin icon before the effect starts. If
        // the bar, icon or placeholder is missing, the effect still starts and the target stays
        // where it was.
        if (bar != nullptr && bar->CoinIma != nullptr && effect->PlaceHolder4 != nullptr)
            effect->PlaceHolder4->transform()->SetPosition(bar->CoinIma->transform()->position());
        effect->EffectStart();
    }
    // Raised before the wait so that a close during these 1.6 s finds the change still held and
    // sends it. Without a close it is sent at 1.6 s and the scene closes at about 2.6 s.
    IsNeedSvr_SpecialOfferChipsUpdate = true;
    Debugger::Warn("OnStoreSpecialOfferSucessProcess IsNeedSvr_ChipsUpdate {0}", IsNeedSvr_SpecialOfferChipsUpdate);
    co_await engine::WaitForSecondsRealtime(ChipsUpdateDelay);
    // A close in the meantime has sent it already.
    if (closed_) co_return;
    SendHeldChipsUpdate();
    co_await engine::WaitForSecondsRealtime(CloseDelay);
    // Does nothing if the player has closed the scene during the last second.
    OnClose();
}

void StoreSpecialControllers::SendHeldChipsUpdate() {
    if (!IsNeedSvr_SpecialOfferChipsUpdate) return;
    // Cleared before sending, so a further call finds nothing left to send.
    IsNeedSvr_SpecialOfferChipsUpdate = false;
    StoreOrder::SendChipsUpdate();
}

// The result only tells that there was a page, and OnClose then clears its reference. Without a
// configuration entry the object is still destroyed, but the load and bundle are left alone, as
// the bundle's name comes from that entry.
bool StoreSpecialControllers::DestroyPage(engine::Component* page, const PageSource& source) {
    if (page == nullptr) return false;
    engine::GameObject* object = page->gameObject();
    object->SetActive(false);
    engine::Object::Destroy(object);
    if (*source.config != nullptr) {
        *source.request = nullptr;
        // Must be derived the same way as in BuildPage, or the unload would name a different
        // bundle from the one loaded.
        const std::string bundle = StoreClosing::BundleName((*source.config)->PromoteName.value_or(""));
        ServiceSlot<IBundleService>::Get().UnloadAssetBundle(bundle, true);
        Debugger::Warn("UnloadAssetBundle {0}", bundle);
    }
    return true;
}

void StoreSpecialControllers::OnClose() {
    if (closed_) return;
    // Set before any other step, so a call that comes back here from a page or an event handler
    // returns at once.
    closed_ = true;
    IsBankruptOfferPending = false;
    StoreWheelSaleOffer::Release();
    // All three pages are tried without looking at StoreSpecialType; a page that was not built has
    // a null reference and is passed over.
    if (DestroyPage(StoreFirstOffer_N.get(),
                    {&PromoteConfig_FirstOffer, &PromoteData_FirstOffer, &promote_DownloadRequest_FirstOffer})) {
        StoreFirstOffer_N = nullptr;
        Dispatcher::Dispatch(StoreFirstOfferClose);
    }
    if (DestroyPage(StoreWelcomeOffer_N.get(),
                    {&PromoteConfig_WelcomeOffer, &PromoteData_WelcomeOffer, &promote_DownloadRequest_WelcomeOffer}))
        StoreWelcomeOffer_N = nullptr;
    if (DestroyPage(StoreBankruptOffer_N.get(),
                    {&PromoteConfig_BankruptOffer, &PromoteData_BankruptOffer, &promote_DownloadRequest_BankruptOffer}))
        StoreBankruptOffer_N = nullptr;
    SendHeldChipsUpdate();
    Close();
    IsShow = false;
    auto release = std::make_shared<UnloadAndGCData>();
    release->NoDelay = false;
    release->Delay = UnloadDelay;
    Dispatcher::Dispatch(EventName::UnloadAndGC, release);
    // StoreSpecialType is not cleared by closing, so it still names the page that was open.
    if (StoreSpecialType == WelcomeOffer || StoreSpecialType == FirstOffer) StoreClosing::AskCloseShopInterstitial();
}

// Each branch needs both the matching type and an existing page. While the page is still loading
// none applies, so the key falls through to OnClose.
void StoreSpecialControllers::OnBackKeyPressed() {
    BaseSceneController::OnBackKeyPressed();
    if (StoreSpecialType == FirstOffer && StoreFirstOffer_N != nullptr) {
        StoreFirstOffer_N->OnFirstOfferPageClose();
        return;
    }
    if (StoreSpecialType == WelcomeOffer && StoreWelcomeOffer_N != nullptr) {
        StoreWelcomeOffer_N->OnWelcomeOfferPageClose();
        return;
    }
    if (StoreSpecialType == BankruptOffer && StoreBankruptOffer_N != nullptr) {
        StoreBankruptOffer_N->Decline(StoreBankruptOffer_N->BackKeyTier());
        return;
    }
    if (StoreSpecialType == WheelSaleOffer && StoreWheelSaleOffer::Instance != nullptr) {
        StoreWheelSaleOffer::Instance->OnTipNoThanks();
        return;
    }
    OnClose();
}

void StoreSpecialControllers::OnMaskClose() {
    // The bankrupt offer is refused here for good, while the back key still works on it.
    if (MaskCloseDelay > 0.0f || StoreSpecialType == BankruptOffer) return;
    OnBackKeyPressed();
}

void StoreSpecialControllers::Update() {
    // Runs on unscaled time, so a slowed or paused game clock does not prolong the block. The last
    // step may go below 0, such as 0.01 - 0.016 = -0.006, which ends the countdown and lets taps
    // through.
    if (MaskCloseDelay > 0.0f) MaskCloseDelay -= engine::Time::unscaledDeltaTime();
}

void StoreSpecialControllers::OnDestroy() {
    // Repeated from OnClose because the scene can be destroyed without it; the flag is static and
    // would otherwise carry over to the next opening.
    IsBankruptOfferPending = false;
    Dispatcher::Unregister(
        kBuySucess, Dispatcher::DispatchEventHandler(this, &StoreSpecialControllers::OnSvr_StoreSpecialOfferSucess));
    StoreSceneController::OnDestroy();
}
