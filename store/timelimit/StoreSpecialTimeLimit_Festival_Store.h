#pragma once
// The festival store's offers: three coin offers side by side with the same bonus, the current step of a ladder
// that climbs as the player buys. The ladder is the first offer's promotion_list; promotion_index is the step.
//
// The first frame the page is live it fills once: the step markers (step i lit when it is the current step,
// plain otherwise, starred when below it), their labels "+30%" for the list's steps (labels past the list keep
// their text), and per offer "+25%", the coins after the bonus ("1,250,000") and "<size=24>ONLY</size>  $4.99",
// with its buy button on. Any of the three offers or their products missing closes the scene unfilled; so does a
// step outside the ladder, which leaves no bonus to show. OnBuy(i) orders offer i ("Festival", the bonus, the
// offer's id) unless a purchase runs or the scene's final success animation runs, and makes the offer's place
// holder where the coin burst starts.
//
// The widgets are the page's descendants: "PromotionItem0".., "PromotionItemTex0".., "PromotionItemLight0"..,
// "PromotionItemLightTex0".., "PromotionItemStar0".. for the ladder steps, and "StoreItemPromotionTex0"..,
// "StoreItemAmountTex0".., "StoreItemPriceTex0".., "StoreItemBuyBtn0".., "StoreItemPlaceHolder0".. for the offers,
// numbered from 0; the page takes them when it wakes. Main thread only.

#include <memory>
#include <vector>

#include "app/runtime/MarketProduct.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "protocol/ProtoMessageFwd.h"

class StoreSpecialTimeLimit_Festival_Store : public engine::Component {
public:
    static inline StoreSpecialTimeLimit_Festival_Store* Instance = nullptr;
    static constexpr const char* Entrance = "Festival";
    static constexpr int Offers = 3;

    int Index = 0;
    double Promotion = 0.0;
    std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>> PromoteInfoList;
    std::vector<std::shared_ptr<MarketProduct>> MarketProductList;

    std::vector<engine::Ref<engine::GameObject>> PromotionItems, PromotionItems_Light, PromotionItemStars;
    std::vector<engine::Ref<engine::Text>> PromotionItemTexs, PromotionItemTexs_Light;
    std::vector<engine::Ref<engine::Text>> StoreItems_PromotionTex, StoreItems_AmountTex, StoreItems_PriceTex;
    std::vector<engine::Ref<engine::Button>> StoreItems_BuyBtn;
    std::vector<engine::Ref<engine::RectTransform>> StoreItems_PlaceHolder;

    // Declares the page's class for templates (once).
    static void DeclareTemplate();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Fills the page; false (and the scene closed) when the offers are incomplete.
    bool Intial();
    void OnBuy(int index);

private:
    bool filled_ = false;
};
