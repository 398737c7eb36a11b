#pragma once
// The bankrupt offer's page in the special-offer scene: coin packages offered at once to a player whose spin was
// refused for lack of coins, read from the scene's ten bankrupt slots (StoreSpecialControllers). A cascade of
// sub-pages: tier 1 (two or three packages), then on each decline tier 2 (three packages under a running light)
// when its three products are there, then tier 3 (one package) when its product is there; without tier 1, tier 4
// (two or three packages) alone. A decline with no next tier, or a page shown with neither tier 1 nor tier 4,
// closes the scene. Tiers 1 and 4 take their three-package layout when the bundle's page has it and all three
// products are there, else the two-package one with the first two.
//
// A package shows its product's coins ("N0": 2,500,000) and "$" with its price in the general format ($4.99,
// $10). A buy follows the buy-button contract (StoreOrder) with the entrance "bankruptoffer_spin_1_<tier>",
// promotion 0 and promote id 0, after moving the scene's coin flight to start at the package's coin anchor;
// it does nothing while a purchase runs, once "PurchasingEnd" has reported a success on this page, or when its
// slot has no product. Main thread only.
//
// The bundle's page names its widgets as the fields below, for the package k of a layout:
// BankruptOffer_<t>_AmountTex_<k>, _PriceTex_<k>, _BuyBtn_<k>, _CoinCollectPlaceHolder_Rect_<k>, with the
// suffix "_1" in the three-package layouts (BankruptOffer_1_AmountTex_3_1); each layout's close button is
// BankruptOffer_<t>_CloseBtn (BankruptOffer_<t>_CloseBtn_1 in a three-package layout), and the lights of tier 2
// are the children of BankruptOffer_2_Lights.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/IEventData.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

class StoreBankruptOffer : public engine::Component {
public:
    static constexpr const char* EntrancePrefix = "bankruptoffer_spin_1_";

    // One package of a layout: its coins, price, buy button and the start point of its coin flight.
    struct Package {
        engine::Ref<engine::Text> AmountTex, PriceTex;
        engine::Ref<engine::Button> BuyBtn;
        engine::Ref<engine::RectTransform> CoinCollectPlaceHolder_Rect;
    };
    // One layout of a tier: its background, its packages and its close button.
    struct Layout {
        engine::Ref<engine::RectTransform> BgRect;
        std::vector<Package> Packages;
        engine::Ref<engine::Button> CloseBtn;
    };

    engine::Ref<engine::RectTransform> BankruptOffer_Rect;
    // Tier 1 (two and three packages), tier 2, tier 3, tier 4 (two and three packages).
    Layout BankruptOffer_1, BankruptOffer_1_1, BankruptOffer_2, BankruptOffer_3, BankruptOffer_4, BankruptOffer_4_1;
    int BankruptOffer_2_LightOnIndex = 0;
    float BankruptOffer_2_LightOnDelaySet = 0.4f;
    float BankruptOffer_2_LightOnDelay = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> BankruptOffer_2_LightOnList;

    bool IsOnSvr_StoreBuySucess() const { return isOnSvr_StoreBuySucess_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnBankruptOfferPage();
    void OnBankruptOfferPage_NoPayed_1(const std::shared_ptr<IEventData>& eventData = nullptr);
    void OnBankruptOfferPage_NoPayed_2(const std::shared_ptr<IEventData>& eventData = nullptr);
    void OnBankruptOfferPage_NoPayed_3(const std::shared_ptr<IEventData>& eventData = nullptr);
    void OnBankruptOfferPage_NoPayed_4(const std::shared_ptr<IEventData>& eventData = nullptr);
    void OnBankruptOfferPage_NoPayed_1_Close();
    void OnBankruptOfferPage_NoPayed_2_Close();
    void OnBankruptOfferPage_NoPayed_3_Close();
    void OnBankruptOfferPage_NoPayed_4_Close();

    void OnBankruptOfferPage_NoPayed_1_Buy_1();
    void OnBankruptOfferPage_NoPayed_1_Buy_2();
    void OnBankruptOfferPage_NoPayed_1_Buy_1_1();
    void OnBankruptOfferPage_NoPayed_1_Buy_2_1();
    void OnBankruptOfferPage_NoPayed_1_Buy_3_1();
    void OnBankruptOfferPage_NoPayed_2_Buy_1();
    void OnBankruptOfferPage_NoPayed_2_Buy_2();
    void OnBankruptOfferPage_NoPayed_2_Buy_3();
    void OnBankruptOfferPage_NoPayed_3_Buy_1();
    void OnBankruptOfferPage_NoPayed_4_Buy_1();
    void OnBankruptOfferPage_NoPayed_4_Buy_2();
    void OnBankruptOfferPage_NoPayed_4_Buy_1_1();
    void OnBankruptOfferPage_NoPayed_4_Buy_2_1();
    void OnBankruptOfferPage_NoPayed_4_Buy_3_1();

    // The active tier whose decline the back key runs (two-package layouts and tiers 2 and 3 only, in the order
    // 1, 2, 3, 4); 0 when none.
    int BackKeyTier() const;
    // Runs the decline of `tier` (1 to 4).
    void Decline(int tier);

    std::shared_ptr<IEventData> OnPurchasingEnd(const std::shared_ptr<IEventData>& eventData);

private:
    void FindLayout(Layout& layout, int tier, int packages, const std::string& suffix);
    // Tier 1 or 4 in one of its two layouts.
    void ShowPackages(int tier, Layout& two, Layout& three);
    void Buy(int tier, int slot, const Package& anchor);
    static void CloseScene();

    bool isOnSvr_StoreBuySucess_ = false;
};
