#pragma once
// The buy-button contract every store page follows: while a purchase is in flight the tap is ignored; otherwise a
// new shared order request (ClientBase::OrderReq) names the product's item, the page's entrance word and the
// player's country refreshed now, the purchase manager buys the product, the purchase payload exists with its
// restore flag cleared, and the button's "btn" sound plays. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "app/runtime/MarketProduct.h"

class StoreOrder {
public:
    // The local time as an order report writes it: "yyyy-MM-dd HH:mm:ss".
    static std::string BuyTime();
    // Starts buying `product` from the page named by `entrance`; false (nothing done) while a purchase is in
    // flight, before the purchase manager exists or without a product. An offer's page adds its terms; the other
    // pages add none.
    static bool Buy(const std::shared_ptr<MarketProduct>& product, const std::string& entrance);
    // What an offer adds to the order: its bonus fraction, whether it buys a spin, its promotion id.
    struct Terms {
        double promotion = 0;
        bool has_spin = false;
        int promote_id = 0;
    };
    static bool Buy(const std::shared_ptr<MarketProduct>& product, const std::string& entrance, const Terms& terms);
    // Dispatches "Svr_ChipsUpdate" with the confirmed purchase's stored coin change (ClientBase's purchase
    // payload); nothing when the payload or its coin change is missing.
    static void SendChipsUpdate();
};
