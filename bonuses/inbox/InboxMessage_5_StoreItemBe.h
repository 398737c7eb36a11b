#pragma once
// One buyable row of an inbox offer-group page: the coin picture, the plain amount (before the intro), the
// promoted amount beside the plain one struck through (after it), the tag of the product, the price and the
// bonus percentage (shown after the intro only for a bonus above 0). Its buy button orders the product with the
// offer's terms and the inbox message's id under the entrance "InboxMessage_5"; the inbox plays the purchase's
// coin burst from the row. Widgets by path under the row: "bg", "CoinIma", "AmountIntialOldTex", "AmountRect" with
// "AmountTex", "AmountIntialTex" and "AmountIntialDeleteRect", "TagIcon", "PriceTex", "PromotionRect" with
// "PromotionTex", "BuyBtn". Main thread only.

#include <cstdint>
#include <memory>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class InboxItemBe;
class MarketProduct;
namespace ProtoMessage {
class PromoteInfo;
}
namespace engine {
class Sprite;
}

class InboxMessage_5_StoreItemBe : public engine::Component {
public:
    static inline const char* Entrance = "InboxMessage_5";
    static constexpr float CoinX = -375.0f;
    static constexpr float CoinTopY = 16.0f;

    std::int32_t Index = 0;
    std::shared_ptr<MarketProduct> CurMarketProduct;
    std::shared_ptr<ProtoMessage::PromoteInfo> CurPromoteInfo;
    engine::Ref<InboxItemBe> InboxItemBe_N;
    engine::Ref<engine::Image> bg;
    std::int32_t CoinSprIndex = 0;
    std::shared_ptr<engine::Sprite> CoinSpr;
    engine::Ref<engine::Image> CoinIma;
    engine::Ref<engine::Text> AmountIntialOldTex;
    engine::Ref<engine::RectTransform> AmountRect;
    engine::Ref<engine::Text> AmountTex;
    engine::Ref<engine::Text> AmountIntialTex;
    engine::Ref<engine::RectTransform> AmountIntialDeleteRect;
    std::shared_ptr<engine::Sprite> TagIcon_Hot, TagIcon_BestValue, TagIcon_MostPopular;
    engine::Ref<engine::Image> TagIcon;
    engine::Ref<engine::Text> PriceTex;
    engine::Ref<engine::RectTransform> PromotionRect;
    engine::Ref<engine::Text> PromotionTex;
    engine::Ref<engine::Button> BuyBtn;

    // The product's coins with the offer's bonus fraction (promotion_list[0]) added.
    static double PromotedAmount(const MarketProduct& product, const ProtoMessage::PromoteInfo* offer);
    // The width of the strike-through bar over an amount text of `characters` characters.
    static float StrikeWidth(std::size_t characters);

    InboxMessage_5_StoreItemBe();
    void Awake() override;
    void Intial(std::int32_t inIndex, std::shared_ptr<MarketProduct> inMarketProduct,
                std::shared_ptr<ProtoMessage::PromoteInfo> inPromoteInfo, engine::Ref<InboxItemBe> inInboxItemBe);
    void PromotionEffect();
    void OnBuy();
};
