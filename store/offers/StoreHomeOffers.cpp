/*
 * Forwards the lobby's questions and hand-overs to the class-wide statics of
 * StoreSpecialControllers, so the shared object holds no state of its own. A hand-over replaces
 * only its own page's records; the shown flag and page kind are set apart from it, by
 * SetStoreSpecialShow.
 */
#include "store/offers/StoreHomeOffers.h"

#include "platform/engine/objects/GameObject.h"
#include "store/offers/StoreSpecialControllers.h"
#include "store/timelimit/StoreSpecialTimeLimitHolder.h"

StoreHomeOffers& StoreHomeOffers::Shared() {
    static StoreHomeOffers offers;
    return offers;
}

bool StoreHomeOffers::StoreSpecialIsShow() const { return StoreSpecialControllers::IsShow; }

std::string StoreHomeOffers::StoreSpecialType() const { return StoreSpecialControllers::StoreSpecialType; }

void StoreHomeOffers::HandOver(const WheelSaleOffer& offer) {
    StoreSpecialControllers::PromoteConfig_WheelSaleOffer = offer.Config;
    StoreSpecialControllers::PromoteData_WheelSaleOffer = offer.Data;
    StoreSpecialControllers::PromoteInfo_WheelSaleOffer = offer.Info;
    StoreSpecialControllers::MarketProduct_WheelSaleOffer = offer.Item;
}

void StoreHomeOffers::HandOver(const FirstOffer& offer) {
    StoreSpecialControllers::PromoteConfig_FirstOffer = offer.Config;
    StoreSpecialControllers::PromoteData_FirstOffer = offer.Data;
    for (std::size_t tier = 0; tier < FirstOfferTiers; ++tier) {
        // The accessor returns a reference, so the assignment lands in the static slot itself;
        // tiers 0 to 5 have one.
        StoreSpecialControllers::FirstOfferSlot(static_cast<int>(tier)) = offer.Tiers[tier];
        StoreSpecialControllers::FirstOfferProduct(static_cast<int>(tier)) = offer.Items[tier];
    }
}

// Does not navigate. The scene's OnView compares this text to choose its page, so it must be set
// before then.
void StoreHomeOffers::SetStoreSpecialShow(const std::string& type) {
    StoreSpecialControllers::IsShow = true;
    StoreSpecialControllers::StoreSpecialType = type;
}

engine::GameObject* StoreHomeOffers::TimeLimitHomeItem(engine::GameObject& store) const {
    const auto* holder = store.GetComponent<StoreSpecialTimeLimitHolder>();
    return holder != nullptr ? holder->HomeItem_N.get() : nullptr;
}
