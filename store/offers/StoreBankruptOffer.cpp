/*
 * Shows the bankrupt packages one tier at a time and moves on when a tier is declined. Awake finds
 * the widgets, binds the buttons and registers for the purchase event; OnBankruptOfferPage then
 * picks tier 1 or tier 4, and the close handlers lead from 1 to 2 to 3 and at last to CloseScene.
 * Products are read from the static slots of StoreSpecialControllers when they are needed, so the
 * slots have to be filled before the page is shown. The buy buttons all end in Buy, which refuses
 * once OnPurchasingEnd has noted a success.
 */
#include "store/offers/StoreBankruptOffer.h"

#include "app/bus/Dispatcher.h"
#include "app/payloads/PurchasingEndEventData.h"
#include "app/text/NumberFormatter.h"
#include "platform/engine/objects/Transform.h"
#include "store/StoreEvents.h"
#include "store/offers/OfferPanel.h"
#include "store/offers/StoreSpecialControllers.h"
#include "store/purchase/IAPManager.h"
#include "store/purchase/StoreOrder.h"
#include "ui/widgets/Button_Press.h"
#include "ui/widgets/Button_Release.h"

namespace {

constexpr const char* kPurchasingEnd = StoreEvents::PurchasingEnd;

using S = StoreSpecialControllers;

// Slots count from 1, while the Packages of a layout count from 0.
bool HasProduct(int tier, int slot) { return S::BankruptProductSlot(tier, slot) != nullptr; }

// Stricter than HasProduct, as the slot also needs its promote info. Only the choice of the first
// tier uses this test; the later steps look at products alone.
bool Complete(int tier, int slot) {
    return S::BankruptOfferSlot(tier, slot) != nullptr && S::BankruptProductSlot(tier, slot) != nullptr;
}

// A layout that the page lacks has a null BgRect; it is skipped here and counts as inactive in
// IsActive.
void Hide(const StoreBankruptOffer::Layout& layout) {
    if (layout.BgRect != nullptr) layout.BgRect->gameObject()->SetActive(false);
}

bool IsActive(const StoreBankruptOffer::Layout& layout) {
    return layout.BgRect != nullptr && layout.BgRect->gameObject()->activeSelf();
}

// The package texts from slots 1 to n of `tier`.
void Fill(const StoreBankruptOffer::Layout& layout, int tier) {
    // The layout's size decides how many slots are read: two packages read slots 1 and 2, three
    // read slots 1 to 3.
    for (std::size_t k = 0; k < layout.Packages.size(); ++k) {
        const auto& product = S::BankruptProductSlot(tier, static_cast<int>(k) + 1);
        // Skipping leaves the package's texts as they were; it does not clear them.
        if (product == nullptr) continue;
        const StoreBankruptOffer::Package& package = layout.Packages[k];
        if (package.AmountTex != nullptr) package.AmountTex->text = NumberFormatter::Format(product->Amount, "N0");
        if (package.PriceTex != nullptr) package.PriceTex->text = "$" + NumberFormatter::Format(product->Price);
    }
}

void PopIn(const StoreBankruptOffer::Layout& layout) {
    if (layout.BgRect != nullptr) OfferPanel::PopIn(layout.BgRect->transform());
}

}  // namespace

// Fields that already hold a widget are kept. Only empty ones are searched by name, and a failed
// search leaves them null for the checks made later.
void StoreBankruptOffer::FindLayout(Layout& layout, int tier, int packages, const std::string& suffix) {
    const std::string prefix = "BankruptOffer_" + std::to_string(tier) + "_";
    if (layout.BgRect == nullptr)
        layout.BgRect = OfferPanel::Named<engine::RectTransform>(*this, prefix + "BgRect" + suffix);
    if (layout.CloseBtn == nullptr)
        layout.CloseBtn = OfferPanel::Named<engine::Button>(*this, prefix + "CloseBtn" + suffix);
    // Sized even when no widget is found, because Awake indexes Packages directly afterwards.
    layout.Packages.resize(static_cast<std::size_t>(packages));
    for (int k = 1; k <= packages; ++k) {
        Package& package = layout.Packages[static_cast<std::size_t>(k - 1)];
        // Tier 4, package 2 and suffix "_1" give the end "_2_1" and so the name
        // BankruptOffer_4_PriceTex_2_1.
        const std::string end = "_" + std::to_string(k) + suffix;
        if (package.AmountTex == nullptr)
            package.AmountTex = OfferPanel::Named<engine::Text>(*this, prefix + "AmountTex" + end);
        if (package.PriceTex == nullptr)
            package.PriceTex = OfferPanel::Named<engine::Text>(*this, prefix + "PriceTex" + end);
        if (package.BuyBtn == nullptr)
            package.BuyBtn = OfferPanel::Named<engine::Button>(*this, prefix + "BuyBtn" + end);
        if (package.CoinCollectPlaceHolder_Rect == nullptr)
            package.CoinCollectPlaceHolder_Rect =
                OfferPanel::Named<engine::RectTransform>(*this, prefix + "CoinCollectPlaceHolder_Rect" + end);
    }
}

void StoreBankruptOffer::Awake() {
    if (BankruptOffer_Rect == nullptr) BankruptOffer_Rect = gameObject()->GetComponent<engine::RectTransform>();
    FindLayout(BankruptOffer_1, 1, 2, "");
    FindLayout(BankruptOffer_1_1, 1, 3, "_1");
    FindLayout(BankruptOffer_2, 2, 3, "");
    FindLayout(BankruptOffer_3, 3, 1, "");
    FindLayout(BankruptOffer_4, 4, 2, "");
    FindLayout(BankruptOffer_4_1, 4, 3, "_1");
    // A list filled beforehand is kept. Without the ring object the list stays empty and RunLight
    // has nothing to switch.
    if (BankruptOffer_2_LightOnList.empty()) {
        engine::Transform* ring = OfferPanel::FindNamed(transform(), "BankruptOffer_2_Lights");
        BankruptOffer_2_LightOnList = OfferPanel::ChildrenOf(ring != nullptr ? ring->gameObject() : nullptr);
    }
    // Each buy button calls the buy action of its package; each close button the decline of its tier.
    const auto bind = [](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (button == nullptr) return;
        // Clearing first leaves one action on the button, so binding again does not make a tap run
        // it twice.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(action));
    };
    bind(BankruptOffer_1.Packages[0].BuyBtn, [this] { OnBankruptOfferPage_NoPayed_1_Buy_1(); });
    bind(BankruptOffer_1.Packages[1].BuyBtn, [this] { OnBankruptOfferPage_NoPayed_1_Buy_2(); });
    // Both layouts of a tier sell from the same slots: this button and its two-package counterpart
    // both buy slot 1 of tier 1, but each passes its own package as the anchor of the coin flight.
    bind(BankruptOffer_1_1.Packages[0].BuyBtn, [this] { OnBankruptOfferPage_NoPayed_1_Buy_1_1(); });
    bind(BankruptOffer_1_1.Packages[1].BuyBtn, [this] { OnBankruptOfferPage_NoPayed_1_Buy_2_1(); });
    bind(BankruptOffer_1_1.Packages[2].BuyBtn, [this] { OnBankruptOfferPage_NoPayed_1_Buy_3_1(); });
    bind(BankruptOffer_2.Packages[0].BuyBtn, [this] { OnBankruptOfferPage_NoPayed_2_Buy_1(); });
    bind(BankruptOffer_2.Packages[1].BuyBtn, [this] { OnBankruptOfferPage_NoPayed_2_Buy_2(); });
    bind(BankruptOffer_2.Packages[2].BuyBtn, [this] { OnBankruptOfferPage_NoPayed_2_Buy_3(); });
    bind(BankruptOffer_3.Packages[0].BuyBtn, [this] { OnBankruptOfferPage_NoPayed_3_Buy_1(); });
    bind(BankruptOffer_4.Packages[0].BuyBtn, [this] { OnBankruptOfferPage_NoPayed_4_Buy_1(); });
    bind(BankruptOffer_4.Packages[1].BuyBtn, [this] { OnBankruptOfferPage_NoPayed_4_Buy_2(); });
    bind(BankruptOffer_4_1.Packages[0].BuyBtn, [this] { OnBankruptOfferPage_NoPayed_4_Buy_1_1(); });
    bind(BankruptOffer_4_1.Packages[1].BuyBtn, [this] { OnBankruptOfferPage_NoPayed_4_Buy_2_1(); });
    bind(BankruptOffer_4_1.Packages[2].BuyBtn, [this] { OnBankruptOfferPage_NoPayed_4_Buy_3_1(); });
    // Both layouts of tier 1 share one decline, which hides whichever of them is showing.
    bind(BankruptOffer_1.CloseBtn, [this] { OnBankruptOfferPage_NoPayed_1_Close(); });
    bind(BankruptOffer_1_1.CloseBtn, [this] { OnBankruptOfferPage_NoPayed_1_Close(); });
    bind(BankruptOffer_2.CloseBtn, [this] { OnBankruptOfferPage_NoPayed_2_Close(); });
    bind(BankruptOffer_3.CloseBtn, [this] { OnBankruptOfferPage_NoPayed_3_Close(); });
    bind(BankruptOffer_4.CloseBtn, [this] { OnBankruptOfferPage_NoPayed_4_Close(); });
    bind(BankruptOffer_4_1.CloseBtn, [this] { OnBankruptOfferPage_NoPayed_4_Close(); });
    Dispatcher::Register(kPurchasingEnd, Dispatcher::DispatchEventHandler(this, &StoreBankruptOffer::OnPurchasingEnd));
}

void StoreBankruptOffer::OnDestroy() {
    // The handler is built again from the same object and method to match the one registered in
    // Awake. Left registered, it would refer to a destroyed page.
    Dispatcher::Unregister(kPurchasingEnd,
                           Dispatcher::DispatchEventHandler(this, &StoreBankruptOffer::OnPurchasingEnd));
}

void StoreBankruptOffer::Update() {
    // While tier 2 is hidden, the index and delay keep their values, and the light goes on from
    // there when the tier shows again.
    if (!IsActive(BankruptOffer_2)) return;
    OfferPanel::RunLight(BankruptOffer_2_LightOnList, BankruptOffer_2_LightOnIndex, BankruptOffer_2_LightOnDelay,
                         BankruptOffer_2_LightOnDelaySet);
}

void StoreBankruptOffer::OnBankruptOfferPage() {
    gameObject()->SetActive(true);
    if (BankruptOffer_Rect != nullptr) BankruptOffer_Rect->gameObject()->SetActive(true);
    // All six are hidden first, or a layout left active by an earlier showing would stay on screen
    // beside the new one.
    for (const Layout* layout : {&BankruptOffer_1, &BankruptOffer_1_1, &BankruptOffer_2, &BankruptOffer_3,
                                 &BankruptOffer_4, &BankruptOffer_4_1})
        Hide(*layout);
    // Tier 1 wins when both tiers are complete. Slots 1 and 2 decide; the third only affects the
    // layout. If slot 2 of tier 1 has a product but no promote info, tier 1 is passed over and
    // tier 4 is tried.
    if (Complete(1, 1) && Complete(1, 2)) {
        OnBankruptOfferPage_NoPayed_1();
    } else if (Complete(4, 1) && Complete(4, 2)) {
        OnBankruptOfferPage_NoPayed_4();
    } else {
        CloseScene();
    }
    // Each new showing allows buying again, whatever the last one ended with.
    isOnSvr_StoreBuySucess_ = false;
}

void StoreBankruptOffer::ShowPackages(int tier, Layout& two, Layout& three) {
    // Three products on a page without the three-package background fall to the second branch,
    // which offers slots 1 and 2. If slot 1 or 2 has no product, no layout is shown.
    if (HasProduct(tier, 1) && HasProduct(tier, 2) && HasProduct(tier, 3) && three.BgRect != nullptr) {
        Fill(three, tier);
        PopIn(three);
    } else if (HasProduct(tier, 1) && HasProduct(tier, 2)) {
        Fill(two, tier);
        PopIn(two);
    }
}

void StoreBankruptOffer::OnBankruptOfferPage_NoPayed_1(const std::shared_ptr<IEventData>&) {
    ShowPackages(1, BankruptOffer_1, BankruptOffer_1_1);
}

void StoreBankruptOffer::OnBankruptOfferPage_NoPayed_4(const std::shared_ptr<IEventData>&) {
    ShowPackages(4, BankruptOffer_4, BankruptOffer_4_1);
}

void StoreBankruptOffer::OnBankruptOfferPage_NoPayed_2(const std::shared_ptr<IEventData>&) {
    // The check guards only the texts; the panel pops in either way. The decline of tier 1 tests
    // the same three products before it comes here.
    if (HasProduct(2, 1) && HasProduct(2, 2) && HasProduct(2, 3)) Fill(BankruptOffer_2, 2);
    PopIn(BankruptOffer_2);
}

void StoreBankruptOffer::OnBankruptOfferPage_NoPayed_3(const std::shared_ptr<IEventData>&) {
    if (HasProduct(3, 1)) Fill(BankruptOffer_3, 3);
    PopIn(BankruptOffer_3);
    const engine::Ref<engine::Button>& buy = BankruptOffer_3.Packages[0].BuyBtn;
    if (buy == nullptr) return;
    // The tier's single button is unlocked on every showing, along with its press and release
    // helpers where the object has them, so a lock from before does not carry over.
    buy->interactable = true;
    // Unlocked without a change of tint.
    if (auto* press = buy->gameObject()->GetComponent<Button_Press>()) press->IsEnable = true;
    if (auto* release = buy->gameObject()->GetComponent<Button_Release>()) release->IsEnable = true;
}

void StoreBankruptOffer::OnBankruptOfferPage_NoPayed_1_Close() {
    Hide(BankruptOffer_1);
    Hide(BankruptOffer_1_1);
    // Tier 2 needs all three products, as it has no smaller layout. With only two, the scene
    // closes here even if tier 3 has a product.
    if (HasProduct(2, 1) && HasProduct(2, 2) && HasProduct(2, 3)) {
        OnBankruptOfferPage_NoPayed_2();
    } else {
        CloseScene();
    }
}

void StoreBankruptOffer::OnBankruptOfferPage_NoPayed_2_Close() {
    Hide(BankruptOffer_2);
    // With three products in tier 2 and none in tier 3, declining tier 1 shows tier 2 and
    // declining that closes the scene.
    if (HasProduct(3, 1)) {
        OnBankruptOfferPage_NoPayed_3();
    } else {
        CloseScene();
    }
}

void StoreBankruptOffer::OnBankruptOfferPage_NoPayed_3_Close() {
    Hide(BankruptOffer_3);
    CloseScene();
}

// Tier 4 stands outside the cascade, so its decline ends the offer even when tiers 2 and 3 have
// products.
void StoreBankruptOffer::OnBankruptOfferPage_NoPayed_4_Close() {
    Hide(BankruptOffer_4);
    Hide(BankruptOffer_4_1);
    CloseScene();
}

// Works from the layouts that are active now, not from a stored step, so it follows what the show
// and close methods did last.
int StoreBankruptOffer::BackKeyTier() const {
    if (IsActive(BankruptOffer_1)) return 1;
    if (IsActive(BankruptOffer_2)) return 2;
    if (IsActive(BankruptOffer_3)) return 3;
    if (IsActive(BankruptOffer_4)) return 4;
    return 0;
}

void StoreBankruptOffer::Decline(int tier) {
    switch (tier) {
    case 1: OnBankruptOfferPage_NoPayed_1_Close(); return;
    case 2: OnBankruptOfferPage_NoPayed_2_Close(); return;
    case 3: OnBankruptOfferPage_NoPayed_3_Close(); return;
    case 4: OnBankruptOfferPage_NoPayed_4_Close(); return;
    // Takes any value outside 1 to 4, including the 0 that BackKeyTier returns.
    default: CloseScene(); return;
    }
}

void StoreBankruptOffer::Buy(int tier, int slot, const Package& anchor) {
    const auto& product = S::BankruptProductSlot(tier, slot);
    // The refusals come before any side effect, so a refused tap does not move the coin flight
    // either.
    if (AppUtilities::IAPManager::IsPurchasing || isOnSvr_StoreBuySucess_ || product == nullptr) return;
    S* scene = S::Instance;
    // The start point has to be moved before the order begins. If any link in this chain is
    // missing, the flight keeps its old start and the purchase still goes ahead.
    if (scene != nullptr && scene->CoinCollectEffect_SpecialOffer != nullptr &&
        scene->CoinCollectEffect_SpecialOffer->PlaceHolder0 != nullptr && anchor.CoinCollectPlaceHolder_Rect != nullptr)
        scene->CoinCollectEffect_SpecialOffer->PlaceHolder0->transform()->SetPosition(
            anchor.CoinCollectPlaceHolder_Rect->transform()->position());
    // The entrance carries the tier but not the slot: slots 1 and 3 of tier 4 both send
    // "bankruptoffer_spin_1_4".
    StoreOrder::Buy(product, EntrancePrefix + std::to_string(tier));
}

// clang-format off
void StoreBankruptOffer::OnBankruptOfferPage_NoPayed_1_Buy_1() { Buy(1, 1, BankruptOffer_1.Packages[0]); }
// In these names the number before Buy is the tier and the one after it the slot; a further _1
// marks the three-package layout. So 4_Buy_3_1 is tier 4, slot 3, Packages[2] of
// BankruptOffer_4_1.
void StoreBankruptOffer::OnBankruptOfferPage_NoPayed_1_Buy_2() { Buy(1, 2, BankruptOffer_1.Packages[1]); }
void StoreBankruptOffer::OnBankruptOfferPage_NoPayed_1_Buy_1_1() { Buy(1, 1, BankruptOffer_1_1.Packages[0]); }
void StoreBankruptOffer::OnBankruptOfferPage_NoPayed_1_Buy_2_1() { Buy(1, 2, BankruptOffer_1_1.Packages[1]); }
void StoreBankruptOffer::OnBankruptOfferPage_NoPayed_1_Buy_3_1() { Buy(1, 3, BankruptOffer_1_1.Packages[2]); }
void StoreBankruptOffer::OnBankruptOfferPage_NoPayed_2_Buy_1() { Buy(2, 1, BankruptOffer_2.Packages[0]); }
void StoreBankruptOffer::OnBankruptOfferPage_NoPayed_2_Buy_2() { Buy(2, 2, BankruptOffer_2.Packages[1]); }
void StoreBankruptOffer::OnBankruptOfferPage_NoPayed_2_Buy_3() { Buy(2, 3, BankruptOffer_2.Packages[2]); }
void StoreBankruptOffer::OnBankruptOfferPage_NoPayed_3_Buy_1() { Buy(3, 1, BankruptOffer_3.Packages[0]); }
void StoreBankruptOffer::OnBankruptOfferPage_NoPayed_4_Buy_1() { Buy(4, 1, BankruptOffer_4.Packages[0]); }
void StoreBankruptOffer::OnBankruptOfferPage_NoPayed_4_Buy_2() { Buy(4, 2, BankruptOffer_4.Packages[1]); }
void StoreBankruptOffer::OnBankruptOfferPage_NoPayed_4_Buy_1_1() { Buy(4, 1, BankruptOffer_4_1.Packages[0]); }
void StoreBankruptOffer::OnBankruptOfferPage_NoPayed_4_Buy_2_1() { Buy(4, 2, BankruptOffer_4_1.Packages[1]); }
void StoreBankruptOffer::OnBankruptOfferPage_NoPayed_4_Buy_3_1() { Buy(4, 3, BankruptOffer_4_1.Packages[2]); }
// clang-format on

std::shared_ptr<IEventData> StoreBankruptOffer::OnPurchasingEnd(const std::shared_ptr<IEventData>& eventData) {
    const auto end = std::dynamic_pointer_cast<PurchasingEndEventData>(eventData);
    // Data of another type casts to null and is ignored. A failed purchase leaves the flag as it
    // is, so the player can try again.
    if (end != nullptr && end->IsSucess) isOnSvr_StoreBuySucess_ = true;
    return nullptr;
}

void StoreBankruptOffer::CloseScene() {
    // Closing is left to the scene's own OnClose; without a scene instance nothing happens.
    if (S::Instance != nullptr) S::Instance->OnClose();
}
