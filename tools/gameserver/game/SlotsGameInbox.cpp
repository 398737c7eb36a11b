/*
 * Builds the starting inbox messages and the coin offers that two of them point at, from one fixed
 * set of packs. FirstMessages puts just an offer id into promote_id; AddOffers files the packs
 * under the same ids in the store's lists, and SoldOut looks for those packs' products among the
 * purchases. Nothing is kept between calls: the gift, the lists and the purchases all come from
 * the caller.
 */
#include "tools/gameserver/game/SlotsGameInbox.h"

#include <algorithm>
#include <string>

#include "protocol/ProtoMessages.h"

namespace gameserver {

namespace {

constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;

// Gives a message the common defaults, deletable and with a running time; FirstMessages then
// overrides what differs. With BundleVersion 1, the bundle "InboxNotice" becomes the resource
// "InboxNotice_1".
std::shared_ptr<ProtoMessage::InboxMessage> Message(int id, int type, const std::string& bundle, std::string text) {
    auto message = std::make_shared<ProtoMessage::InboxMessage>();
    message->id = id;
    message->type = type;
    message->message = std::move(text);
    message->resource = bundle + "_" + std::to_string(SlotsGameInbox::BundleVersion);
    message->deletable = true;
    message->show_left_time = true;
    // In milliseconds: 3 days are 259,200,000.
    message->left_time = SlotsGameInbox::MessageDays * kDayMs;
    return message;
}

// The bonus is a fraction of the amount: 3.0 is the 300% that the group message's text promises.
struct Pack {
    int id;
    double price;
    int amount;
    double bonus;
    int tag;
};

std::shared_ptr<ProtoMessage::PromoteInfo> OfferOf(int offerId, const Pack& pack) {
    auto item = std::make_shared<ProtoMessage::Item>();
    item->id = pack.id;
    // SoldOut builds this product id again from the pack's id, so the two prefixes must change
    // together or a bought offer stays listed.
    item->iap_id = "com.quintaro.slots.coins" + std::to_string(pack.id);
    item->desc = std::to_string(pack.amount) + " coins";
    item->price = pack.price;
    item->amount = pack.amount;
    item->promotion = pack.bonus;
    item->tag_type = pack.tag;
    auto offer = std::make_shared<ProtoMessage::PromoteInfo>();
    offer->id = offerId;
    offer->item = item;
    offer->display_secenes = {"InboxMessage"};
    offer->count = 1;
    offer->left_time = SlotsGameInbox::MessageDays * kDayMs;
    offer->promotion_list = {pack.bonus};
    return offer;
}

constexpr Pack kSingle = {411, 4.99, 1000000, 0.5, 1};
constexpr Pack kGroup[] = {{421, 1.99, 400000, 0.5, 0}, {422, 9.99, 2500000, 1.0, 2}, {423, 49.99, 15000000, 3.0, 3}};

}  // namespace

std::vector<std::shared_ptr<ProtoMessage::InboxMessage>> SlotsGameInbox::FirstMessages(std::int64_t gift) {
    auto notice = Message(1, 1, "InboxNotice", "Welcome to Lumora Slots!\\nGood luck on the reels.");
    notice->url = "https://lumora.example/news";
    // The notice doesn't run out, so the time set by Message is cleared as well as hidden.
    notice->show_left_time = false;
    notice->left_time = 0;
    auto coins = Message(2, 3, "InboxCoins", "A gift of coins for you.");
    coins->chips = gift;
    auto store = Message(3, 2, "InboxStorePage", "Enjoying the game? Rate us on the store!");
    store->deletable = true;
    auto single = Message(4, 4, "InboxOffer", "Today only: a pile of coins for $9.99!");
    single->promote_id = SingleOfferId;
    auto group = Message(5, 5, "InboxOfferGroup", "Three coin packs with up to 300% more coins.");
    group->promote_id = GroupOfferId;
    return {notice, coins, store, single, group};
}

void SlotsGameInbox::AddOffers(ProtoMessage::ItemsResp& items, ProtoMessage::PromoteInfoResp& offers) {
    const auto add = [&](int offerId, const Pack& pack) {
        auto offer = OfferOf(offerId, pack);
        // Both lists share this one Item object. It is pushed first because the next line moves
        // the offer away.
        items.items1.push_back(offer->item);
        offers.promoteInfos.push_back(std::move(offer));
    };
    add(SingleOfferId, kSingle);
    for (const Pack& pack : kGroup) add(GroupOfferId, pack);
}

bool SlotsGameInbox::SoldOut(std::int32_t promoteId, const std::vector<std::string>& bought) {
    const auto sold = [&](const Pack& pack) {
        return std::find(bought.begin(), bought.end(), "com.quintaro.slots.coins" + std::to_string(pack.id)) !=
               bought.end();
    };
    if (promoteId == SingleOfferId) return sold(kSingle);
    if (promoteId == GroupOfferId) return std::any_of(std::begin(kGroup), std::end(kGroup), sold);
    // An id that belongs to neither offer is never sold out, whatever was bought.
    return false;
}

}  // namespace gameserver
