/*
 * Shows the welcome offer's package and turns its two buttons into an order or a close. The scene
 * calls OnWelcomeOfferPage once the page is built; the product is read from the
 * StoreSpecialControllers static then, and again when the buy button is pressed. A successful
 * purchase end blocks further orders, and closing is left to the scene.
 */
#include "store/offers/StoreWelcomeOffer.h"

#include "app/bus/Dispatcher.h"
#include "app/payloads/PurchasingEndEventData.h"
#include "app/text/NumberFormatter.h"
#include "app/text/StringFormat.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/templates/TemplateFields.h"
#include "slots/scene/GamePlayControllers.h"
#include "store/StoreEvents.h"
#include "store/offers/OfferPanel.h"
#include "store/offers/StoreSpecialControllers.h"
#include "store/purchase/IAPManager.h"
#include "store/purchase/StoreOrder.h"

namespace {

constexpr const char* kPurchasingEnd = StoreEvents::PurchasingEnd;

}  // namespace

void StoreWelcomeOffer::DeclareTemplate() {
    // Makes a repeated call harmless: the fields are declared only if the name is not yet known.
    if (engine::TemplateFields::Find("StoreWelcomeOffer") != nullptr) return;
    engine::TemplateFields::Declare<StoreWelcomeOffer>("StoreWelcomeOffer", [](auto& f) {
        f.Field("WelcomeOffer_Rect", &StoreWelcomeOffer::WelcomeOffer_Rect)
            .Field("WelcomeOffer_BgRect", &StoreWelcomeOffer::WelcomeOffer_BgRect)
            .Field("Lights", &StoreWelcomeOffer::Lights)
            .Field("WelcomeOffer_LightOnDelaySet", &StoreWelcomeOffer::WelcomeOffer_LightOnDelaySet)
            .Field("AmountTex", &StoreWelcomeOffer::AmountTex)
            .Field("PriceTex", &StoreWelcomeOffer::PriceTex)
            .Field("BuyBtn", &StoreWelcomeOffer::BuyBtn)
            .Field("CloseBtn", &StoreWelcomeOffer::CloseBtn)
            .Field("BuyButton_Press", &StoreWelcomeOffer::BuyButton_Press)
            .Field("BuyButton_Release", &StoreWelcomeOffer::BuyButton_Release);
    });
}

void StoreWelcomeOffer::Awake() {
    // Collected only when the list is empty, so lights already listed are kept.
    if (WelcomeOffer_LightOnList.empty()) WelcomeOffer_LightOnList = OfferPanel::ChildrenOf(Lights.get());
    if (BuyBtn != nullptr) {
        // Old listeners go first, so that one click runs OnBuy once.
        BuyBtn->onClick.RemoveAllListeners();
        BuyBtn->onClick.AddListener([this] { OnBuy(); });
    }
    if (CloseBtn != nullptr) {
        CloseBtn->onClick.RemoveAllListeners();
        CloseBtn->onClick.AddListener([this] { OnWelcomeOfferPageClose(); });
    }
    Dispatcher::Register(kPurchasingEnd, Dispatcher::DispatchEventHandler(this, &StoreWelcomeOffer::OnPurchasingEnd));
}

void StoreWelcomeOffer::OnDestroy() {
    Dispatcher::Unregister(kPurchasingEnd, Dispatcher::DispatchEventHandler(this, &StoreWelcomeOffer::OnPurchasingEnd));
}

void StoreWelcomeOffer::OnWelcomeOfferPage(const std::shared_ptr<IEventData>&) {
    // Without a product both texts keep what they had, but the page is still shown.
    if (const auto& product = StoreSpecialControllers::MarketProduct_WelcomeOffer) {
        if (AmountTex != nullptr)
            AmountTex->text = StringFormat::Format(AmountStringFormat, {NumberFormatter::Format(product->Amount)});
        if (PriceTex != nullptr)
            PriceTex->text = StringFormat::Format(PriceStringFormat, {NumberFormatter::Format(product->Price)});
    }
    gameObject()->SetActive(true);
    if (WelcomeOffer_BgRect != nullptr)
        OfferPanel::PopIn(WelcomeOffer_BgRect->transform(),
                          GamePlayControllers::IsGameVertical ? PanelScaleVertical : 1.0f);
    if (BuyBtn != nullptr) BuyBtn->interactable = true;
    if (BuyButton_Press != nullptr) BuyButton_Press->SetEnabled(true);
    if (BuyButton_Release != nullptr) BuyButton_Release->SetEnabled(true);
    // Each showing starts with buying allowed; only a successful purchase end sets the flag again.
    IsOnSvr_StoreBuySucess = false;
}

void StoreWelcomeOffer::Update() {
    OfferPanel::RunLight(WelcomeOffer_LightOnList, WelcomeOffer_LightOnIndex, WelcomeOffer_LightOnDelay,
                         WelcomeOffer_LightOnDelaySet);
}

void StoreWelcomeOffer::OnBuy() {
    // The first test covers a purchase still running, the second the time between its success and
    // the closing of the scene, when the button could otherwise start a second order.
    if (AppUtilities::IAPManager::IsPurchasing || IsOnSvr_StoreBuySucess) return;
    StoreOrder::Buy(StoreSpecialControllers::MarketProduct_WelcomeOffer, Entrance);
}

std::shared_ptr<IEventData> StoreWelcomeOffer::OnPurchasingEnd(const std::shared_ptr<IEventData>& eventData) {
    const auto end = std::dynamic_pointer_cast<PurchasingEndEventData>(eventData);
    // A payload of another type, or none, casts to null and is ignored. A failed purchase leaves
    // the flag as it is, so the player can try again.
    if (end != nullptr && end->IsSucess) IsOnSvr_StoreBuySucess = true;
    return nullptr;
}

// Reached from the close button and from the scene's back key. The scene's OnClose destroys this
// page's object, so nothing here should use the page after that call.
void StoreWelcomeOffer::OnWelcomeOfferPageClose() {
    if (StoreSpecialControllers::Instance != nullptr) StoreSpecialControllers::Instance->OnClose();
}
