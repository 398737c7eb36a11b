/*
 * Fills and runs a page that sells one of several offer tiers at a time. A fill copies each
 * available tier from the scene's statics into its widgets, builds the parallel lists Items and
 * ItemsWeights, and draws the position to show first; browsing then moves that position. A buy
 * stores the chosen promotion and product and starts an order, and the two bus handlers record its
 * success. The success flag blocks further buys until the next fill clears it.
 */
#include "store/offers/StoreFirstOffer.h"

#include "app/bus/Dispatcher.h"
#include "app/payloads/PurchasingEndEventData.h"
#include "app/text/NumberFormatter.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "protocol/ProtoMessages.h"
#include "store/StoreEvents.h"
#include "store/offers/OfferPanel.h"
#include "store/offers/StoreSpecialControllers.h"
#include "store/purchase/IAPManager.h"
#include "store/purchase/StoreOrder.h"

namespace {

constexpr const char* kPurchasingEnd = StoreEvents::PurchasingEnd;
constexpr const char* kBuySucess = NetEvents::Svr_StoreBuySucess;

using S = StoreSpecialControllers;

// An offer with an empty list counts as a bonus of 0, so its coins come out unchanged and an order
// carries 0.0.
double FirstPromotion(const ProtoMessage::PromoteInfo& offer) {
    return offer.promotion_list.empty() ? 0.0 : offer.promotion_list.front();
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

}  // namespace

// The weights are running sums, not single weights. Three tiers of 40 give 40, 80, 120: a draw of
// 85 passes 40 and 80 and picks position 2, while a draw of 40 picks position 1 because the
// comparison is strict. A tier of weight 0 repeats the sum before it, so the search stops earlier
// and passes it over.
std::int32_t StoreFirstOffer::IndexOfDraw(const std::vector<std::int32_t>& weights, std::int32_t draw) {
    for (std::size_t p = 0; p < weights.size(); ++p)
        if (weights[p] > draw) return static_cast<std::int32_t>(p);
    return weights.empty() ? 0 : static_cast<std::int32_t>(weights.size()) - 1;
}

// Falls back to the default when there is no reply, when the tier is negative or when the list is
// too short. With a list of 10 and 30, tier 2 weighs 40, and the running sums for tiers 0 to 2 are
// 10, 40 and 80.
std::int32_t StoreFirstOffer::WeightOf(int tier) {
    const auto& reply = ClientBase::PromoteInfoResp_N;
    if (reply == nullptr || tier < 0 || static_cast<std::size_t>(tier) >= reply->first_offer_config.size())
        return DefaultWeight;
    return reply->first_offer_config[static_cast<std::size_t>(tier)];
}

void StoreFirstOffer::Awake() {
    // References that are already set are kept; the lookup by name fills just the null ones.
    if (FirstOffer_Rect == nullptr) FirstOffer_Rect = gameObject()->GetComponent<engine::RectTransform>();
    if (FirstOffer_BgRect == nullptr)
        FirstOffer_BgRect = OfferPanel::Named<engine::RectTransform>(*this, "FirstOffer_BgRect");
    for (int n = 0; n < Tiers; ++n) {
        const std::string at = "_" + std::to_string(n);
        const auto i = static_cast<std::size_t>(n);
        if (Item[i] == nullptr) Item[i] = OfferPanel::Named<engine::RectTransform>(*this, "Item" + at);
        if (AmountTex[i] == nullptr) AmountTex[i] = OfferPanel::Named<engine::Text>(*this, "AmountTex" + at);
        if (PriceTex[i] == nullptr) PriceTex[i] = OfferPanel::Named<engine::Text>(*this, "PriceTex" + at);
        if (BuyBtn[i] == nullptr) BuyBtn[i] = OfferPanel::Named<engine::Button>(*this, "BuyBtn" + at);
        if (BuyBtn[i] != nullptr) {
            // Clearing first keeps one tap from buying twice if the button already had a listener.
            // The tier number is captured by value, so each button keeps its own.
            BuyBtn[i]->onClick.RemoveAllListeners();
            BuyBtn[i]->onClick.AddListener([this, n] { OnBuy(n); });
        }
    }
    if (OffAmountTex_3 == nullptr) OffAmountTex_3 = OfferPanel::Named<engine::Text>(*this, "OffAmountTex_3");
    if (BonusAmountTex_4 == nullptr) BonusAmountTex_4 = OfferPanel::Named<engine::Text>(*this, "BonusAmountTex_4");
    if (LeftBtn == nullptr) LeftBtn = OfferPanel::Named<engine::Button>(*this, "LeftBtn");
    if (RightBtn == nullptr) RightBtn = OfferPanel::Named<engine::Button>(*this, "RightBtn");
    if (CloseBtn == nullptr) CloseBtn = OfferPanel::Named<engine::Button>(*this, "CloseBtn");
    const auto bind = [](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (button == nullptr) return;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(action));
    };
    bind(LeftBtn, [this] { OnLeft(); });
    bind(RightBtn, [this] { OnRight(); });
    bind(CloseBtn, [this] { OnFirstOfferPageClose(); });
    Dispatcher::Register(kPurchasingEnd, Dispatcher::DispatchEventHandler(this, &StoreFirstOffer::OnPurchasingEnd));
    Dispatcher::Register(kBuySucess, Dispatcher::DispatchEventHandler(this, &StoreFirstOffer::OnSvr_StoreBuySucess));
}

void StoreFirstOffer::OnDestroy() {
    // The handlers are rebuilt from the same object and method as in Awake, so that they match the
    // registered ones; the bus must not keep calling a destroyed page.
    Dispatcher::Unregister(kPurchasingEnd, Dispatcher::DispatchEventHandler(this, &StoreFirstOffer::OnPurchasingEnd));
    Dispatcher::Unregister(kBuySucess, Dispatcher::DispatchEventHandler(this, &StoreFirstOffer::OnSvr_StoreBuySucess));
}

void StoreFirstOffer::OnFirstOfferPage(const std::shared_ptr<IEventData>&) {
    // The lists are rebuilt from nothing on each fill, since a tier may have been sold or added
    // since the last one.
    ItemsWeightSum = 0;
    ItemIndex = 0;
    ItemsWeights.clear();
    Items.clear();
    for (int n = 0; n < Tiers; ++n) {
        const auto& offer = S::FirstOfferSlot(n);
        const auto& product = S::FirstOfferProduct(n);
        if (offer == nullptr || product == nullptr) continue;
        const auto i = static_cast<std::size_t>(n);
        const double promotion = FirstPromotion(*offer);
        // With an Amount of 1000 and a bonus of 0.35, the text is 1000 * 1.35 = 1,350 coins; tier
        // 3 would also show the plain 1,000 and tier 4 "+35%".
        SetText(AmountTex[i], NumberFormatter::Format(product->Amount * (promotion + 1.0), "N0"));
        if (n == 3) SetText(OffAmountTex_3, NumberFormatter::Format(product->Amount, "N0"));
        if (n == 4) SetText(BonusAmountTex_4, "+" + NumberFormatter::Format(promotion * 100.0, "N0") + "%");
        SetText(PriceTex[i], "$" + NumberFormatter::Format(product->Price, "N2"));
        ItemsWeightSum += WeightOf(n);
        // Both lists grow together, so a position drawn from ItemsWeights is valid in Items. It is
        // not a tier number: with tiers 0, 2 and 5 present, position 1 is tier 2. A null panel is
        // pushed too, to keep the positions aligned.
        ItemsWeights.push_back(ItemsWeightSum);
        Items.push_back(Item[i]);
    }
    // The guard avoids drawing from an empty range when no tier is present or the weights sum to
    // 0.
    const std::int32_t draw = ItemsWeightSum > 0 ? engine::Random::Range(0, ItemsWeightSum) : 0;
    ItemIndex = IndexOfDraw(ItemsWeights, draw);
    ShowItem();
    const bool browse = Items.size() >= 2;
    if (LeftBtn != nullptr) LeftBtn->gameObject()->SetActive(browse);
    if (RightBtn != nullptr) RightBtn->gameObject()->SetActive(browse);
    // Forgets the choice and the success of an earlier visit; without the reset of the flag, OnBuy
    // would refuse every tier after one purchase.
    PromoteInfo_Select = nullptr;
    MarketProduct_Select = nullptr;
    IsOnSvr_StoreBuySucess = false;
    gameObject()->SetActive(true);
    if (FirstOffer_BgRect != nullptr) {
        FirstOffer_BgRect->transform()->SetLocalPosition(engine::Vector3::zero());
        OfferPanel::PopIn(FirstOffer_BgRect->transform());
    }
}

void StoreFirstOffer::ShowItem() {
    // Hides across all six panels rather than Items, because a panel left showing by an earlier
    // fill may belong to a tier that is no longer listed.
    for (const auto& panel : Item)
        if (panel != nullptr && panel->gameObject()->activeSelf()) panel->gameObject()->SetActive(false);
    // With no tiers ItemIndex is 0 and Items is empty, so the page stays without a panel.
    if (ItemIndex < 0 || static_cast<std::size_t>(ItemIndex) >= Items.size()) return;
    if (const auto& panel = Items[static_cast<std::size_t>(ItemIndex)]) panel->gameObject()->SetActive(true);
}

// Reads the answer from the panels' active state, so it gives a tier number even where ItemIndex,
// a position in Items, differs from it.
int StoreFirstOffer::ShownTier() const {
    for (int n = 0; n < Tiers; ++n) {
        const auto& panel = Item[static_cast<std::size_t>(n)];
        if (panel != nullptr && panel->gameObject()->activeSelf()) return n;
    }
    return -1;
}

void StoreFirstOffer::OnLeft() {
    if (Items.empty()) return;
    // Wraps below the first: with three tiers, position 0 goes to 2.
    ItemIndex = ItemIndex - 1 < 0 ? static_cast<std::int32_t>(Items.size()) - 1 : ItemIndex - 1;
    ShowItem();
}

void StoreFirstOffer::OnRight() {
    if (Items.empty()) return;
    ItemIndex = ItemIndex + 1 >= static_cast<std::int32_t>(Items.size()) ? 0 : ItemIndex + 1;
    ShowItem();
}

// Takes a tier number from the button, not a position in Items. The choice is stored in the fields
// because OnSvr_StoreBuySucess needs the promotion later, when the server's answer arrives.
void StoreFirstOffer::OnBuy(int index) {
    if (AppUtilities::IAPManager::IsPurchasing || IsOnSvr_StoreBuySucess) return;
    if (index >= 0 && index < Tiers) {
        PromoteInfo_Select = S::FirstOfferSlot(index);
        MarketProduct_Select = S::FirstOfferProduct(index);
        // The coin flight is optional: if the scene, its effect or the text is absent, the order
        // still goes ahead.
        S* scene = S::Instance;
        const auto& amount = AmountTex[static_cast<std::size_t>(index)];
        if (scene != nullptr && scene->CoinCollectEffect_SpecialOffer != nullptr &&
            scene->CoinCollectEffect_SpecialOffer->PlaceHolder0 != nullptr && amount != nullptr)
            scene->CoinCollectEffect_SpecialOffer->PlaceHolder0->transform()->SetPosition(
                amount->transform()->position());
    }
    if (MarketProduct_Select == nullptr) return;
    const double promotion = PromoteInfo_Select != nullptr ? FirstPromotion(*PromoteInfo_Select) : 0.0;
    const std::int32_t promoteId = PromoteInfo_Select != nullptr ? PromoteInfo_Select->id : 0;
    StoreOrder::Buy(MarketProduct_Select, Entrance, {promotion, false, promoteId});
}

std::shared_ptr<IEventData> StoreFirstOffer::OnPurchasingEnd(const std::shared_ptr<IEventData>& eventData) {
    const auto end = std::dynamic_pointer_cast<PurchasingEndEventData>(eventData);
    // A failed or cancelled purchase leaves the flag as it was, so the player can try again.
    if (end != nullptr && end->IsSucess) IsOnSvr_StoreBuySucess = true;
    return nullptr;
}

std::shared_ptr<IEventData> StoreFirstOffer::OnSvr_StoreBuySucess(const std::shared_ptr<IEventData>&) {
    // Sets the same flag as OnPurchasingEnd, so the two events may arrive in either order.
    IsOnSvr_StoreBuySucess = true;
    if (ClientGameSlot* client = ClientGameSlot::Instance.get()) client->PromoteInfoRemoveOne(PromoteInfo_Select);
    return nullptr;
}

void StoreFirstOffer::OnFirstOfferPageClose() {
    if (S::Instance != nullptr) S::Instance->OnClose();
}
