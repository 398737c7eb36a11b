#pragma once
// What the lobby's after-login chain asks of the special-offer scene "StoreSpecial": whether it shows and which
// page, and the hand-over of an offer into its statics before the lobby navigates there (whether the scenes
// exist, and the time-limited store's flags, are ITopBarStores'). The store implements it over the scenes'
// class-wide state and installs it (ServiceSlot<IHomeOfferPages>) at the program's start. Main thread only.
//
// It also reads the time-limited stores' objects that the lobby makes from their bundles (TimeLimitHomeItem).
//
// Without a store: nothing shows, a hand-over keeps only the page kind and the shown flag here, where the reads
// find them, and a store object carries no lobby entry.

#include <array>
#include <memory>
#include <string>

#include "protocol/ProtoMessageFwd.h"

namespace engine {
class GameObject;
}
class MarketProduct;
class PromoteConfig;
class PromoteData;

class IHomeOfferPages {
public:
    using Offer = std::shared_ptr<ProtoMessage::PromoteInfo>;
    using Product = std::shared_ptr<MarketProduct>;
    static constexpr std::size_t FirstOfferTiers = 6;
    static constexpr const char* WheelSaleOfferName = "WheelSaleOffer";
    static constexpr const char* FirstOfferName = "FirstOffer";

    struct WheelSaleOffer {
        std::shared_ptr<PromoteConfig> Config;
        std::shared_ptr<PromoteData> Data;
        Offer Info;
        Product Item;
    };
    struct FirstOffer {
        std::shared_ptr<PromoteConfig> Config;
        std::shared_ptr<PromoteData> Data;
        std::array<Offer, FirstOfferTiers> Tiers;
        std::array<Product, FirstOfferTiers> Items;
    };

    virtual ~IHomeOfferPages() = default;

    // StoreSpecialControllers::IsShow and StoreSpecialType.
    virtual bool StoreSpecialIsShow() const { return isShow_; }
    virtual std::string StoreSpecialType() const { return type_; }

    // Copies the offer into the scene's statics (config, record, offer records and products).
    virtual void HandOver(const WheelSaleOffer& /*offer*/) {}
    virtual void HandOver(const FirstOffer& /*offer*/) {}
    // Sets the scene's IsShow and StoreSpecialType before the navigation.
    virtual void SetStoreSpecialShow(const std::string& type) {
        isShow_ = true;
        type_ = type;
    }

    // The lobby-entry template (StoreSpecialTimeLimit_*_HomeItem) that a time-limited store's object carries;
    // none when the object is no store or has no entry.
    virtual engine::GameObject* TimeLimitHomeItem(engine::GameObject& /*store*/) const { return nullptr; }

private:
    bool isShow_ = false;
    std::string type_;
};
