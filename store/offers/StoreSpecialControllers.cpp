#include "store/offers/StoreSpecialControllers.h"

#include <algorithm>

#include "app/bus/Dispatcher.h"
#include "app/bus/EventNames.h"
#include "app/log/Debugger.h"
#include "app/payloads/UnloadAndGCData.h"
#include "app/player/UserModel.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientBase.h"
#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "store/StoreClosing.h"
#include "store/offers/StoreWelcomeOffer.h"
#include "store/purchase/StoreOrder.h"
#include "store/wheel/StoreWheelSaleOffer.h"
#include "ui/topbar/TopBar.h"

using AppUtilities::Debugger;

void StoreSpecialControllers::PromoteDateIntial() {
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

namespace {

constexpr const char* kBuySucess = "Svr_StoreBuySucess";

}  // namespace

void StoreSpecialControllers::Awake() {
    StoreSceneController::Awake();
    MaskCloseDelay = MaskCloseDelaySet;
    Dispatcher::Register(
        kBuySucess, Dispatcher::DispatchEventHandler(this, &StoreSpecialControllers::OnSvr_StoreSpecialOfferSucess));
}

void StoreSpecialControllers::OnView() {
    BaseSceneController::OnView();
    Debugger::Warn("StoreSpecialControllers OnView {0}", StoreSpecialType);
    if (StoreSpecialType == WelcomeOffer) {
        OnWelcomeOfferPage(nullptr);
    } else if (StoreSpecialType == WheelSaleOffer) {
        if (BgMaskIma != nullptr) BgMaskIma->gameObject()->SetActive(true);
        MaskCloseDelay = WheelSaleMaskCloseDelay;
        StartCoroutine(StoreWheelSaleOffer::OpenIn(*this));
    } else if (StoreSpecialType == FirstOffer || StoreSpecialType == BankruptOffer) {
        // Their pages are not built: the background stays and the back key closes the scene.
        if (BgMaskIma != nullptr) BgMaskIma->gameObject()->SetActive(true);
        if (StoreSpecialType == WheelSaleOffer) MaskCloseDelay = WheelSaleMaskCloseDelay;
        Debugger::Warn("StoreSpecialControllers: no page for {0}", StoreSpecialType);
    }
}

void StoreSpecialControllers::OnWelcomeOfferPage(const std::shared_ptr<IEventData>&) {
    if (BgMaskIma != nullptr) BgMaskIma->gameObject()->SetActive(true);
    StartCoroutine(WelcomeOfferPage());
}

engine::Routine StoreSpecialControllers::WelcomeOfferPage() {
    StartCoroutine(ABWelcomeOfferBuildServer());
    while (true) {
        if (StoreWelcomeOffer_N != nullptr) {
            StoreWelcomeOffer_N->OnWelcomeOfferPage(nullptr);
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(PageCheckSeconds);
    }
}

engine::Routine StoreSpecialControllers::ABWelcomeOfferBuildServer() {
    if (PromoteConfig_WelcomeOffer == nullptr) co_return;
    co_await engine::WaitUntil([] { return ClientBase::IsConfigSettingSetFromNet; });
    const auto config = PromoteConfig_WelcomeOffer;
    const std::string name = config->PromoteName.value_or("");
    const std::string bundle = StoreClosing::BundleName(name);
    promote_DownloadRequest_WelcomeOffer = ServiceSlot<IBundleService>::Get().LoadAssetAsync(
        "Promote", bundle, config->PromoteVersion, name, engine::BundleAssetKind::Template);
    Debugger::Warn("Download {0}-{1}", bundle, config->PromoteVersion);
    IBundleLoad* load = promote_DownloadRequest_WelcomeOffer.get();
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
    if (engine::GameObject* page = asset->Instantiate(transform())) {
        page->transform()->SetLocalScale(engine::Vector3::one());
        page->transform()->SetSiblingIndex(place);
        page->SetActive(false);
        StoreWelcomeOffer_N = page->GetComponent<StoreWelcomeOffer>();
        if (StoreWelcomeOffer_N == nullptr) {
            Debugger::Warn("StoreSpecialControllers: {0} has no welcome page", name);
            engine::Object::Destroy(page);
        }
    }
    if (const auto user = UserModel::Instance()) {
        PromoteData_WelcomeOffer = user->PromoteDataGet(config->PromoteName);
        if (PromoteData_WelcomeOffer != nullptr) PromoteData_WelcomeOffer->PromoteVersion = config->PromoteVersion;
    }
}

std::shared_ptr<IEventData> StoreSpecialControllers::OnSvr_StoreSpecialOfferSucess(const std::shared_ptr<IEventData>&) {
    if (StoreSpecialType == WheelSaleOffer) return nullptr;
    StartCoroutine(OnStoreSpecialOfferSucessProcess());
    return nullptr;
}

engine::Routine StoreSpecialControllers::OnStoreSpecialOfferSucessProcess() {
    co_await engine::NextFrame();
    ParticlesCoinCollect* effect = CoinCollectEffect_SpecialOffer.get();
    if (effect != nullptr) {
        const TopBar* bar = TopBar::Instance.get();
        if (bar != nullptr && bar->CoinIma != nullptr && effect->PlaceHolder4 != nullptr)
            effect->PlaceHolder4->transform()->SetPosition(bar->CoinIma->transform()->position());
        effect->EffectStart();
    }
    IsNeedSvr_SpecialOfferChipsUpdate = true;
    Debugger::Warn("OnStoreSpecialOfferSucessProcess IsNeedSvr_ChipsUpdate {0}", IsNeedSvr_SpecialOfferChipsUpdate);
    co_await engine::WaitForSecondsRealtime(ChipsUpdateDelay);
    // A close in the meantime has sent it already.
    if (closed_) co_return;
    SendHeldChipsUpdate();
    co_await engine::WaitForSecondsRealtime(CloseDelay);
    OnClose();
}

void StoreSpecialControllers::SendHeldChipsUpdate() {
    if (!IsNeedSvr_SpecialOfferChipsUpdate) return;
    IsNeedSvr_SpecialOfferChipsUpdate = false;
    StoreOrder::SendChipsUpdate();
}

void StoreSpecialControllers::OnClose() {
    if (closed_) return;
    closed_ = true;
    StoreWheelSaleOffer::Release();
    if (StoreWelcomeOffer_N != nullptr) {
        engine::GameObject* page = StoreWelcomeOffer_N->gameObject();
        page->SetActive(false);
        engine::Object::Destroy(page);
        StoreWelcomeOffer_N = nullptr;
        if (PromoteConfig_WelcomeOffer != nullptr) {
            promote_DownloadRequest_WelcomeOffer = nullptr;
            const std::string bundle = StoreClosing::BundleName(PromoteConfig_WelcomeOffer->PromoteName.value_or(""));
            ServiceSlot<IBundleService>::Get().UnloadAssetBundle(bundle, true);
            Debugger::Warn("UnloadAssetBundle {0}", bundle);
        }
    }
    SendHeldChipsUpdate();
    Close();
    IsShow = false;
    auto release = std::make_shared<UnloadAndGCData>();
    release->NoDelay = false;
    release->Delay = UnloadDelay;
    Dispatcher::Dispatch(EventName::UnloadAndGC, release);
    if (StoreSpecialType == WelcomeOffer || StoreSpecialType == FirstOffer) StoreClosing::AskCloseShopInterstitial();
}

void StoreSpecialControllers::OnBackKeyPressed() {
    BaseSceneController::OnBackKeyPressed();
    if (StoreSpecialType == WelcomeOffer && StoreWelcomeOffer_N != nullptr) {
        StoreWelcomeOffer_N->OnWelcomeOfferPageClose();
        return;
    }
    if (StoreSpecialType == WheelSaleOffer && StoreWheelSaleOffer::Instance != nullptr) {
        StoreWheelSaleOffer::Instance->OnTipNoThanks();
        return;
    }
    OnClose();
}

void StoreSpecialControllers::OnMaskClose() {
    if (MaskCloseDelay > 0.0f || StoreSpecialType == BankruptOffer) return;
    OnBackKeyPressed();
}

void StoreSpecialControllers::Update() {
    if (MaskCloseDelay > 0.0f) MaskCloseDelay -= engine::Time::unscaledDeltaTime();
}

void StoreSpecialControllers::OnDestroy() {
    Dispatcher::Unregister(
        kBuySucess, Dispatcher::DispatchEventHandler(this, &StoreSpecialControllers::OnSvr_StoreSpecialOfferSucess));
    StoreSceneController::OnDestroy();
}
