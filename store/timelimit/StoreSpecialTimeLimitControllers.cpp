#include "store/timelimit/StoreSpecialTimeLimitControllers.h"

#include "app/scenes/MainController.h"
#include "protocol/ProtoMessages.h"

namespace {

StoreSpecialTimeLimitControllers::Product CatalogueProduct(const StoreSpecialTimeLimitControllers::Offer& offer) {
    if (!offer || !offer->item || MainController::Instance == nullptr) return nullptr;
    if (auto product = MainController::Instance->MarketProductGet(offer->item->id)) return product;
    return MainController::Instance->MarketProductGet_Special(offer->item->id);
}

}  // namespace

void StoreSpecialTimeLimitControllers::FestivalSet(const std::vector<Offer>& offers,
                                                   const std::shared_ptr<PromoteConfig>& config) {
    if (offers.size() != 3) return;
    PromoteInfo_Festival_1 = offers[0];
    PromoteInfo_Festival_2 = offers[1];
    PromoteInfo_Festival_3 = offers[2];
    MarketProduct_Festival_1 = CatalogueProduct(offers[0]);
    MarketProduct_Festival_2 = CatalogueProduct(offers[1]);
    MarketProduct_Festival_3 = CatalogueProduct(offers[2]);
    PromoteConfig_Festival = config;
}

void StoreSpecialTimeLimitControllers::OnDestroy() {
    StoreSceneController::OnDestroy();
    IsSpinPromotion = false;
}
