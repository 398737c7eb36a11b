#pragma once
// The first-purchase offer's page in the special-offer scene: up to six discounted coin packs (tiers 0 to 5),
// one shown at a time, read from the scene's first-offer statics (a tier is there when both its promotion and
// its product are). Filling the page writes each present tier's coins (the product's Amount times the
// promotion's first bonus fraction plus one, "N0"), its price ("$" and "N2"), tier 3's coins before the bonus
// and tier 4's bonus as "+35%"; then it draws the tier to show by weight: tier N weighs the special-offer
// reply's first_offer_config[N], 40 past the end of that list, and a whole number drawn from the engine's
// random source in [0, sum) picks the first tier whose running sum exceeds it (the last one when none does).
// Left and right browse with wrap-around and show only with two tiers or more.
//
// A buy follows the buy-button contract (StoreOrder) with the entrance "FirstOffer", the promotion's id and its
// first bonus fraction, after moving the scene's coin flight to start at the tier's coins; it does nothing while
// a purchase runs or once a success is known ("PurchasingEnd" with a success, or "Svr_StoreBuySucess", which
// also takes the bought promotion off the game-server client's offer list). Main thread only.
//
// The bundle's page names its widgets as the fields: FirstOffer_BgRect, Item_<N>, AmountTex_<N>, PriceTex_<N>,
// BuyBtn_<N>, OffAmountTex_3, BonusAmountTex_4, LeftBtn, RightBtn and CloseBtn.

#include <array>
#include <memory>
#include <vector>

#include "app/bus/IEventData.h"
#include "app/runtime/MarketProduct.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "protocol/ProtoMessageFwd.h"

class StoreFirstOffer : public engine::Component {
public:
    static constexpr int Tiers = 6;
    static constexpr std::int32_t DefaultWeight = 40;
    static constexpr const char* Entrance = "FirstOffer";

    engine::Ref<engine::RectTransform> FirstOffer_Rect, FirstOffer_BgRect;
    std::int32_t ItemIndex = 0;
    std::int32_t ItemsWeightSum = 0;
    std::vector<std::int32_t> ItemsWeights;
    // The panels of the tiers present, in tier order.
    std::vector<engine::Ref<engine::RectTransform>> Items;
    // Item_0 ... Item_5, AmountTex_0 ... AmountTex_5, PriceTex_0 ... PriceTex_5, BuyBtn_0 ... BuyBtn_5.
    std::array<engine::Ref<engine::RectTransform>, Tiers> Item;
    std::array<engine::Ref<engine::Text>, Tiers> AmountTex, PriceTex;
    std::array<engine::Ref<engine::Button>, Tiers> BuyBtn;
    engine::Ref<engine::Text> OffAmountTex_3, BonusAmountTex_4;
    engine::Ref<engine::Button> LeftBtn, RightBtn, CloseBtn;
    bool IsOnSvr_StoreBuySucess = false;
    std::shared_ptr<ProtoMessage::PromoteInfo> PromoteInfo_Select;
    std::shared_ptr<MarketProduct> MarketProduct_Select;

    // The position in `weights` (running sums) that a draw of `draw` picks: the first whose sum exceeds it, else
    // the last; 0 for no weights.
    static std::int32_t IndexOfDraw(const std::vector<std::int32_t>& weights, std::int32_t draw);
    // The weight of tier `tier` in the stored special-offer reply.
    static std::int32_t WeightOf(int tier);

    void Awake() override;
    void OnDestroy() override;

    void OnFirstOfferPage(const std::shared_ptr<IEventData>& eventData);
    void OnLeft();
    void OnRight();
    void OnBuy(int index);
    void OnFirstOfferPageClose();
    // The tier whose panel shows (-1 when none).
    int ShownTier() const;

    std::shared_ptr<IEventData> OnPurchasingEnd(const std::shared_ptr<IEventData>& eventData);
    std::shared_ptr<IEventData> OnSvr_StoreBuySucess(const std::shared_ptr<IEventData>& eventData);

private:
    void ShowItem();
};
