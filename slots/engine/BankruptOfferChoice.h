#pragma once
// Which page a spin refused for lack of coins opens: the bankrupt offers of set 1 or of set 4 on the special
// store page, or the coin store. Plain data in, the filled offer slots out; the controller opens the page.
//
// Set 1 with at least two entries fills slots 1_1, 1_2 (1_3 with a third), set 2 with at least three fills 2_1 to
// 2_3, set 3 with one fills 3_1; the page opens with set 1 when slots 1_1 and 1_2, their products and the
// configuration are there, else the store. Only when set 1 has fewer than two entries: set 4 with at least two
// fills 4_1, 4_2 (4_3), and the page opens with set 4 when those two, their products and the configuration are
// there and the special page is not already showing, else the store.

#include <functional>
#include <memory>
#include <vector>

#include "slots/engine/ISlotMachineServices.h"

class BankruptOfferChoice {
public:
    enum class Page { Store, OfferSet1, OfferSet4 };
    using Entries = std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>>;
    // The store product of an entry's item id, or null.
    using ProductOf = std::function<std::shared_ptr<MarketProduct>(const ProtoMessage::PromoteInfo&)>;

    Page Chosen = Page::Store;
    ISlotMachineServices::BankruptOffers Offers;

    static BankruptOfferChoice Choose(const Entries& set1, const Entries& set2, const Entries& set3,
                                      const Entries& set4, const std::shared_ptr<PromoteConfig>& config,
                                      const ProductOf& productOf, bool isStoreSpecialShow);
    // The choice from the live game-server client's offer lists ("bankruptoffer_spin_1_1" to "_1_4") and the
    // app root's catalogues (the store product of an offer item's id, else the special product); the store
    // without a client.
    static BankruptOfferChoice FromClient(const std::shared_ptr<PromoteConfig>& config, bool isStoreSpecialShow);
};
