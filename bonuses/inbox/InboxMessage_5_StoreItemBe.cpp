/*
 * Shows one offer of the group and places its order. Intial stores the product, offer and inbox
 * row and draws the state before the intro; PromotionEffect later switches the same widgets to the
 * promoted state, and OnBuy works from the stored references. CoinSpr and CoinSprIndex have to be
 * set before Intial, which reads both. The bonus fraction comes from one helper, so the amount,
 * the percentage and the order terms all start from the same value.
 */
#include "bonuses/inbox/InboxMessage_5_StoreItemBe.h"

#include "app/runtime/MarketProduct.h"
#include "app/scenes/MainController.h"
#include "app/text/NumberFormatter.h"
#include "bonuses/BonusWidgets.h"
#include "bonuses/inbox/InboxControllers.h"
#include "bonuses/inbox/InboxItemBe.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/resources/Sprite.h"
#include "protocol/ProtoMessages.h"
#include "store/purchase/StoreOrder.h"

namespace {

// An absent offer and an empty promotion_list both give nullopt, so callers need no separate null
// check.
std::optional<double> Bonus(const ProtoMessage::PromoteInfo* offer) {
    if (offer == nullptr || offer->promotion_list.empty()) return std::nullopt;
    return offer->promotion_list[0];
}

}  // namespace

double InboxMessage_5_StoreItemBe::PromotedAmount(const MarketProduct& product,
                                                  const ProtoMessage::PromoteInfo* offer) {
    // With 2,000,000 coins and a bonus of 0.5 the result is 3,000,000; without a bonus it is the
    // plain amount.
    const auto bonus = Bonus(offer);
    return bonus ? product.Amount * (1.0 + *bonus) : product.Amount;
}

// The table covers 6 to 12 characters, one entry each, and shorter or longer texts get fixed
// widths. "1,500,000" has 9 characters, so it takes widths[3], which is 160. Changing the table's
// length means changing the upper bound with it.
float InboxMessage_5_StoreItemBe::StrikeWidth(std::size_t characters) {
    if (characters < 6) return 94.0f;
    static constexpr float widths[] = {110.0f, 130.0f, 145.0f, 160.0f, 180.0f, 200.0f, 210.0f};
    if (characters <= 12) return widths[characters - 6];
    return 220.0f;
}

InboxMessage_5_StoreItemBe::InboxMessage_5_StoreItemBe() {
    TagIcon_Hot = engine::Sprite::Placeholder("TagIcon_Hot", 80.0f, 40.0f);
    TagIcon_BestValue = engine::Sprite::Placeholder("TagIcon_BestValue", 80.0f, 40.0f);
    TagIcon_MostPopular = engine::Sprite::Placeholder("TagIcon_MostPopular", 80.0f, 40.0f);
}

// Finds the widgets that Intial and PromotionEffect write to. It has to run before Intial, which
// skips each widget that is still null.
void InboxMessage_5_StoreItemBe::Awake() {
    using BonusWidgets::Own;
    const engine::Transform& row = *transform();
    Own(bg, row, "bg");
    Own(CoinIma, row, "CoinIma");
    Own(AmountIntialOldTex, row, "AmountIntialOldTex");
    Own(AmountRect, row, "AmountRect");
    Own(AmountTex, row, "AmountRect/AmountTex");
    Own(AmountIntialTex, row, "AmountRect/AmountIntialTex");
    Own(AmountIntialDeleteRect, row, "AmountRect/AmountIntialDeleteRect");
    Own(TagIcon, row, "TagIcon");
    Own(PriceTex, row, "PriceTex");
    Own(PromotionRect, row, "PromotionRect");
    Own(PromotionTex, row, "PromotionRect/PromotionTex");
    Own(BuyBtn, row, "BuyBtn");
    if (BuyBtn != nullptr) {
        BuyBtn->onClick.RemoveAllListeners();
        BuyBtn->onClick.AddListener([this] { OnBuy(); });
    }
}

void InboxMessage_5_StoreItemBe::Intial(std::int32_t inIndex, std::shared_ptr<MarketProduct> inMarketProduct,
                                        std::shared_ptr<ProtoMessage::PromoteInfo> inPromoteInfo,
                                        engine::Ref<InboxItemBe> inInboxItemBe) {
    Index = inIndex;
    CurMarketProduct = std::move(inMarketProduct);
    CurPromoteInfo = std::move(inPromoteInfo);
    InboxItemBe_N = inInboxItemBe;
    // Without a product the widgets keep the template's look, and OnBuy refuses the row.
    if (CurMarketProduct == nullptr) return;
    const MarketProduct& product = *CurMarketProduct;

    if (CoinIma != nullptr) {
        // The largest coin picture (index 5) sits 16 units higher than the others.
        if (auto* rect = CoinIma->gameObject()->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {CoinX, CoinSprIndex == 5 ? CoinTopY : 0.0f};
        CoinIma->transform()->SetLocalScale(engine::Vector3::one());
        CoinIma->sprite = CoinSpr;
        // Comes after the sprite is assigned, because the native size is taken from the current
        // sprite.
        CoinIma->SetNativeSize();
    }
    const std::string plain = NumberFormatter::Format(product.Amount, "N0");
    if (AmountIntialOldTex != nullptr) {
        AmountIntialOldTex->text = plain;
        AmountIntialOldTex->gameObject()->SetActive(true);
    }
    // The promoted block stays hidden but is filled in below, so PromotionEffect only has to
    // toggle visibility.
    BonusWidgets::SetShown(AmountRect, false);
    if (AmountTex != nullptr)
        AmountTex->text = NumberFormatter::Format(PromotedAmount(product, CurPromoteInfo.get()), "N0");
    if (AmountIntialTex != nullptr) AmountIntialTex->text = plain;
    if (AmountIntialDeleteRect != nullptr) {
        // Only the width follows the text; the bar keeps its height.
        AmountIntialDeleteRect->sizeDelta = {StrikeWidth(plain.size()), AmountIntialDeleteRect->sizeDelta.y};
    }
    if (TagIcon != nullptr) {
        const std::shared_ptr<engine::Sprite> tags[] = {TagIcon_Hot, TagIcon_BestValue, TagIcon_MostPopular};
        // TagType counts from 1 while the array counts from 0: type 2 shows tags[1], the
        // best-value icon. Other values hide the icon.
        const bool tagged = product.TagType >= 1 && product.TagType <= 3;
        if (tagged) TagIcon->sprite = tags[product.TagType - 1];
        TagIcon->gameObject()->SetActive(tagged);
    }
    if (PriceTex != nullptr) PriceTex->text = "$" + NumberFormatter::Format(product.Price, "N2");
    // A bonus of 0.25 reads "+25%". Without a bonus the text is left alone, which does not show
    // because PromotionEffect then keeps its box hidden.
    if (const auto bonus = Bonus(CurPromoteInfo.get()); bonus && PromotionTex != nullptr)
        PromotionTex->text = "+" + NumberFormatter::Format(*bonus * 100.0, "N0") + "%";
    BonusWidgets::SetShown(PromotionRect, false);
}

void InboxMessage_5_StoreItemBe::PromotionEffect() {
    BonusWidgets::SetShown(AmountIntialOldTex, false);
    BonusWidgets::SetShown(AmountRect, true);
    const auto bonus = Bonus(CurPromoteInfo.get());
    BonusWidgets::SetShown(PromotionRect, bonus && *bonus > 0.0);
}

// Does nothing until purchasing is initialised and the product, offer and inbox message with a
// positive id are all present.
void InboxMessage_5_StoreItemBe::OnBuy() {
    if (MainController::Instance == nullptr || !MainController::Instance->IsIAPIntial) return;
    if (CurMarketProduct == nullptr || CurPromoteInfo == nullptr || InboxItemBe_N == nullptr) return;
    const auto& message = InboxItemBe_N->InboxMessage_N;
    if (message == nullptr || message->id <= 0) return;
    StoreOrder::Terms terms;
    const auto bonus = Bonus(CurPromoteInfo.get());
    // A missing, zero or negative bonus is ordered as 0.
    terms.promotion = bonus && *bonus > 0.0 ? *bonus : 0.0;
    terms.promote_id = CurPromoteInfo->id;
    // When the order is refused, neither the message id nor the burst position is written.
    if (!StoreOrder::Buy(CurMarketProduct, Entrance, terms)) return;
    ClientBase::OrderReq->message_id = message->id;
    if (bg != nullptr) {
        // The burst starts at the row background's position, with the depth dropped.
        const engine::Vector3 at = bg->transform()->position();
        InboxControllers::CoinCollectEffect_Pos = {at.x, at.y};
    }
}
