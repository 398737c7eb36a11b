/*
 * Fills a product row and places its order, with IsWheel choosing between the feature store's
 * rules and the wheel store's. Intial sets the price and the badges from the product; OnBuy turns
 * the same product into order terms and an entrance. Once the order is accepted, OnBuy leaves the
 * spin details and the coin source in the scene's static state. IsWheel has to be set before
 * Intial, which reads it for the badges.
 */
#include "store/timelimit/StoreSpecialTimeLimit_Feature_StoreItemBe.h"

#include "net/ClientBase.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/templates/TemplateFields.h"
#include "protocol/ProtoMessages.h"
#include "store/purchase/IAPManager.h"
#include "store/purchase/StoreOrder.h"
#include "store/timelimit/PageWidgets.h"
#include "store/timelimit/StoreSpecialTimeLimitControllers.h"
#include "store/timelimit/StoreSpecialTimeLimitTexts.h"

void StoreSpecialTimeLimit_Feature_StoreItemBe::DeclareTemplate() {
    using Row = StoreSpecialTimeLimit_Feature_StoreItemBe;
    if (engine::TemplateFields::Find("StoreSpecialTimeLimit_Feature_StoreItemBe") != nullptr) return;
    engine::TemplateFields::Declare<Row>("StoreSpecialTimeLimit_Feature_StoreItemBe",
                                         [](auto& f) { f.Field("IsWheel", &Row::IsWheel); });
}

void StoreSpecialTimeLimit_Feature_StoreItemBe::Intial(std::int32_t inIndex,
                                                       std::shared_ptr<MarketProduct> inMarketProduct) {
    // The base call comes first because the lines below read CurMarketProduct, and because the
    // price text written here has to be the one that stays.
    StoreItemBe::Intial(inIndex, std::move(inMarketProduct));
    engine::Transform* row = transform();
    PageWidgets::Take(row, "PromotionRect", PromotionRect);
    PageWidgets::Take(row, "PromotionTex", PromotionTex);
    PageWidgets::Take(row, "SpinPromotionIma", SpinPromotionIma);
    if (CurMarketProduct == nullptr) return;
    const MarketProduct& product = *CurMarketProduct;
    if (PriceTex != nullptr) PriceTex->text = StoreSpecialTimeLimitTexts::PriceText(product.Price);
    if (PromotionTex != nullptr) PromotionTex->text = StoreSpecialTimeLimitTexts::PercentText(product.Promotion);
    if (PromotionRect != nullptr) PromotionRect->SetActive(!IsWheel && product.Promotion > 0.0);
    if (SpinPromotionIma != nullptr) SpinPromotionIma->SetActive(IsWheel && product.HasSpinPromotion);
}

void StoreSpecialTimeLimit_Feature_StoreItemBe::OnBuy() {
    using Scene = StoreSpecialTimeLimitControllers;
    if (AppUtilities::IAPManager::IsPurchasing || Scene::IsStoreSpecialTimeLimitOfferSucess ||
        CurMarketProduct == nullptr)
        return;
    // Set before the order is tried, so it points to this row even when Buy returns false.
    StoreItemBe_N = this;
    const MarketProduct& product = *CurMarketProduct;
    // Without an items reply the id is 0, and the order can still go out.
    const int promoteId = ClientBase::StoreItemsResp_N != nullptr ? ClientBase::StoreItemsResp_N->promote_id : 0;
    StoreOrder::Terms terms;
    std::string entrance = EntranceHome;
    if (IsWheel) {
        // A wheel row never copies the product's Promotion into the terms: a product with
        // Promotion 0.5 and no spin is ordered with entrance "Home" and the terms' default
        // promotion.
        terms.has_spin = product.HasSpinPromotion;
        if (terms.has_spin) {
            entrance = EntranceWheel;
            terms.promote_id = promoteId;
        }
    } else {
        terms.promotion = product.Promotion;
        if (terms.promotion > 0.0) {
            entrance = EntranceFeature;
            terms.promote_id = promoteId;
        }
    }
    // When Buy returns false, the scene's spin and coin source state stays untouched.
    if (!StoreOrder::Buy(CurMarketProduct, entrance, terms)) return;
    if (IsWheel) {
        // Written for a product without a spin too, so a true left by an earlier purchase doesn't
        // carry over to this one.
        Scene::IsSpinPromotion = product.HasSpinPromotion;
        Scene::SpinPromotionItemId = product.Id;
    }
    if (CoinIma != nullptr) Scene::SourceRectTransform = CoinIma->gameObject()->GetComponent<engine::RectTransform>();
}
