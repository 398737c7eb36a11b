#pragma once
// A row of the feature store's list, and with IsWheel set a row of the wheel store's list: the coin store's row
// (coin pile, coins after the bonus, tag) with the price as "$" and two decimals, and
//   feature: the promotion badge "+50%", shown only for a bonus above 0; its order carries the bonus, and the
//            entrance "Feature" with the items reply's promotion id, or "Home" and 0 without a bonus;
//   wheel:   the spin badge, shown exactly when the product carries a spin; its order carries no bonus, the spin
//            flag, and the entrance "Wheel" with the promotion id, or "Home" and 0 without a spin; buying tells
//            the scene whether (and for which item) the purchase bought a spin.
// A buy does nothing while a purchase runs or while the scene's final success animation runs; the row's coin
// picture becomes where the coin burst starts. The badges are the row's children descendants "PromotionRect" (with the
// text "PromotionTex") and "SpinPromotionIma". Main thread only.

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "store/StoreItemBe.h"

class StoreSpecialTimeLimit_Feature_StoreItemBe : public StoreItemBe {
public:
    static constexpr const char* EntranceFeature = "Feature";
    static constexpr const char* EntranceWheel = "Wheel";

    bool IsWheel = false;
    engine::Ref<engine::GameObject> PromotionRect, SpinPromotionIma;
    engine::Ref<engine::Text> PromotionTex;

    // Declares the row's template fields (once).
    static void DeclareTemplate();

    void Intial(std::int32_t inIndex, std::shared_ptr<MarketProduct> inMarketProduct) override;
    void OnBuy() override;
};
