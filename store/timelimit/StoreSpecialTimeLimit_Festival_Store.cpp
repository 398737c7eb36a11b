/*
 * Shows the festival offers and orders them. Awake collects the numbered widgets and wires the buy
 * buttons; the first Update calls Intial, which checks the scene's static offers and products,
 * copies them into the members and fills the page; OnBuy then works from those copies. The lists
 * run in parallel, so index i means the same step or the same offer in each. The number of widgets
 * may differ from the amount of data, which is why widgets are read through At.
 */
#include "store/timelimit/StoreSpecialTimeLimit_Festival_Store.h"

#include <string>

#include "app/log/Debugger.h"
#include "platform/engine/templates/TemplateFields.h"
#include "protocol/ProtoMessages.h"
#include "store/purchase/IAPManager.h"
#include "store/purchase/StoreOrder.h"
#include "store/timelimit/PageWidgets.h"
#include "store/timelimit/StoreSpecialTimeLimitControllers.h"
#include "store/timelimit/StoreSpecialTimeLimitTexts.h"

using AppUtilities::Debugger;

namespace {

// Takes name0, name1, ... from the page while they exist.
template <class T>
void TakeNumbered(engine::Transform* page, const std::string& name, std::vector<engine::Ref<T>>& list) {
    // Starting from an empty list keeps a repeated call from adding the same widgets twice.
    list.clear();
    for (int i = 0;; ++i) {
        engine::Ref<T> found;
        PageWidgets::Take(page, name + std::to_string(i), found);
        // The first gap ends the search: with numbers 0, 1 and 3 on the page, the list holds 0 and
        // 1, and 3 is never reached.
        if (found == nullptr) return;
        list.push_back(found);
    }
}

// Returns null past the end, so callers handle a missing widget with one null check.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, std::size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace

void StoreSpecialTimeLimit_Festival_Store::DeclareTemplate() {
    if (engine::TemplateFields::Find("StoreSpecialTimeLimit_Festival_Store") == nullptr)
        engine::TemplateFields::Declare<StoreSpecialTimeLimit_Festival_Store>("StoreSpecialTimeLimit_Festival_Store");
}

void StoreSpecialTimeLimit_Festival_Store::Awake() {
    Instance = this;
    engine::Transform* page = transform();
    TakeNumbered(page, "PromotionItem", PromotionItems);
    TakeNumbered(page, "PromotionItemTex", PromotionItemTexs);
    TakeNumbered(page, "PromotionItemLight", PromotionItems_Light);
    TakeNumbered(page, "PromotionItemLightTex", PromotionItemTexs_Light);
    TakeNumbered(page, "PromotionItemStar", PromotionItemStars);
    TakeNumbered(page, "StoreItemPromotionTex", StoreItems_PromotionTex);
    TakeNumbered(page, "StoreItemAmountTex", StoreItems_AmountTex);
    TakeNumbered(page, "StoreItemPriceTex", StoreItems_PriceTex);
    TakeNumbered(page, "StoreItemBuyBtn", StoreItems_BuyBtn);
    TakeNumbered(page, "StoreItemPlaceHolder", StoreItems_PlaceHolder);
    for (std::size_t i = 0; i < StoreItems_BuyBtn.size(); ++i) {
        // The buttons need no null check, since TakeNumbered stores only widgets it found. The
        // index is captured by value, so each button keeps its own offer number.
        StoreItems_BuyBtn[i]->onClick.RemoveAllListeners();
        StoreItems_BuyBtn[i]->onClick.AddListener([this, i] { OnBuy(static_cast<int>(i)); });
    }
}

void StoreSpecialTimeLimit_Festival_Store::OnDestroy() {
    // Another page may have set Instance in its own Awake by now; the check keeps this page from
    // clearing that one.
    if (Instance == this) Instance = nullptr;
}

void StoreSpecialTimeLimit_Festival_Store::Update() {
    if (filled_) return;
    // Set before the call and whatever its result, so a failed fill isn't tried again, with
    // another close, on the next frame.
    filled_ = true;
    Intial();
}

bool StoreSpecialTimeLimit_Festival_Store::Intial() {
    using Scene = StoreSpecialTimeLimitControllers;
    const auto& first = Scene::PromoteInfo_Festival_1;
    // All six pointers must be set. The step test checks this result first, so the first offer
    // isn't read while null. With a ladder of 5 entries, steps 0 to 4 pass.
    const bool complete = first && Scene::PromoteInfo_Festival_2 && Scene::PromoteInfo_Festival_3 &&
                          Scene::MarketProduct_Festival_1 && Scene::MarketProduct_Festival_2 &&
                          Scene::MarketProduct_Festival_3;
    // The ladder's step gives the bonus every offer shows: a step outside the ladder leaves none to show.
    const bool stepOk = complete && first->promotion_index >= 0 &&
                        static_cast<std::size_t>(first->promotion_index) < first->promotion_list.size();
    if (!stepOk) {
        // Only a bad step is logged; missing offers or products close the scene without a message.
        if (complete)
            Debugger::Warn("StoreSpecialTimeLimit_Festival_Store: step {0} outside a ladder of {1}",
                           first->promotion_index, first->promotion_list.size());
        if (Scene::Instance != nullptr) Scene::Instance->OnClose();
        return false;
    }
    // Members are written only after the checks, so when the page's single fill fails, the offer
    // lists stay empty and OnBuy stops at its size test.
    Index = first->promotion_index;
    Promotion = first->promotion_list[static_cast<std::size_t>(Index)];
    PromoteInfoList = {first, Scene::PromoteInfo_Festival_2, Scene::PromoteInfo_Festival_3};
    MarketProductList = {Scene::MarketProduct_Festival_1, Scene::MarketProduct_Festival_2,
                         Scene::MarketProduct_Festival_3};

    // The longest widget list sets the count, so markers are updated even where another list is
    // shorter.
    const std::size_t steps = std::max({PromotionItems.size(), PromotionItemTexs.size(), PromotionItems_Light.size(),
                                        PromotionItemTexs_Light.size(), PromotionItemStars.size()});
    const auto current = static_cast<std::size_t>(Index);
    for (std::size_t i = 0; i < steps; ++i) {
        // Markers past the ladder's end keep their label but still get their state below: plain
        // and without a star.
        if (i < first->promotion_list.size()) {
            const std::string label = StoreSpecialTimeLimitTexts::PercentText(first->promotion_list[i]);
            if (auto* text = At(PromotionItemTexs, i)) text->text = label;
            if (auto* text = At(PromotionItemTexs_Light, i)) text->text = label;
        }
        // With the current step at 2, steps 0 and 1 are plain with a star, step 2 is lit without
        // one, and steps 3 and up are plain without one.
        SetActive(At(PromotionItems, i), i != current);
        SetActive(At(PromotionItems_Light, i), i == current);
        SetActive(At(PromotionItemStars, i), i < current);
    }
    const std::string bonus = StoreSpecialTimeLimitTexts::PercentText(Promotion);
    for (std::size_t i = 0; i < MarketProductList.size(); ++i) {
        const MarketProduct& product = *MarketProductList[i];
        if (auto* text = At(StoreItems_PromotionTex, i)) text->text = bonus;
        // The coins use the ladder's bonus, not the product's own Promotion, so they agree with
        // the bonus text and with the order OnBuy sends.
        if (auto* text = At(StoreItems_AmountTex, i))
            text->text = StoreSpecialTimeLimitTexts::CoinsText(product.Amount, Promotion);
        if (auto* text = At(StoreItems_PriceTex, i))
            text->text = StoreSpecialTimeLimitTexts::FestivalPriceText(product.Price);
        if (auto* button = At(StoreItems_BuyBtn, i)) button->interactable = true;
    }
    return true;
}

void StoreSpecialTimeLimit_Festival_Store::OnBuy(int index) {
    using Scene = StoreSpecialTimeLimitControllers;
    // A negative index is refused here, before the cast below would turn it into a huge unsigned
    // number.
    if (AppUtilities::IAPManager::IsPurchasing || Scene::IsStoreSpecialTimeLimitOfferSucess || index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    // The page may carry more buttons than there are offers: a fourth button passes 3 and nothing
    // happens. The same test covers a tap before the lists are filled.
    if (i >= PromoteInfoList.size() || i >= MarketProductList.size()) return;
    StoreOrder::Terms terms;
    terms.promotion = Promotion;
    terms.promote_id = PromoteInfoList[i] != nullptr ? PromoteInfoList[i]->id : 0;
    if (!StoreOrder::Buy(MarketProductList[i], Entrance, terms)) return;
    // The coin source changes only after Buy returns true. If the offer has no place holder, the
    // previous source stays in effect.
    if (auto* holder = At(StoreItems_PlaceHolder, i)) Scene::SourceRectTransform = holder;
}
