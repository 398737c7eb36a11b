#pragma once
// The store's answer to the lobby's after-login chain (IHomeOfferPages), over the special-offer scene's
// class-wide statics (StoreSpecialControllers): its shown flag and page kind, and the wheel-sale and first-purchase
// hand-overs, and the lobby entry of a time-limited store's object (its holder's HomeItem_N).
// StoreScenesService::Install puts the shared instance in place at the program's start. Main thread only.

#include "lobby/home/IHomeOfferPages.h"

class StoreHomeOffers : public IHomeOfferPages {
public:
    static StoreHomeOffers& Shared();

    bool StoreSpecialIsShow() const override;
    std::string StoreSpecialType() const override;
    void HandOver(const WheelSaleOffer& offer) override;
    void HandOver(const FirstOffer& offer) override;
    void SetStoreSpecialShow(const std::string& type) override;
    engine::GameObject* TimeLimitHomeItem(engine::GameObject& store) const override;
};
