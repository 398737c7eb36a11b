#include "tools/gameserver/game/SlotsGameStore.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"
#include "protocol/DecodeError.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameInbox.h"
#include "tools/gameserver/game/SlotsGameOffers.h"

namespace gameserver {

namespace {

std::shared_ptr<ProtoMessage::Item> MakeItem(int id, double price, int amount, double promotion = 0) {
    auto item = std::make_shared<ProtoMessage::Item>();
    item->id = id;
    item->iap_id = "com.quintaro.slots.coins" + std::to_string(id);
    item->desc = std::to_string(amount) + " coins";
    item->price = price;
    item->amount = amount;
    item->promotion = promotion;
    return item;
}

}  // namespace

SlotsGameStore::SlotsGameStore()
    : items_(std::make_shared<ProtoMessage::ItemsResp>()), offers_(std::make_shared<ProtoMessage::PromoteInfoResp>()) {
    items_->items = {MakeItem(1, 0.99, 100000),        MakeItem(2, 4.99, 600000, 0.2),
                     MakeItem(3, 9.99, 1300000, 0.3),  MakeItem(4, 19.99, 2800000, 0.4),
                     MakeItem(5, 49.99, 7500000, 0.5), MakeItem(6, 99.99, 16000000, 0.6)};
    items_->promote_type = 0;
    items_->promote_left_time = 0;

    offers_->promoteInfos = {SlotsGameWheelSale::Offer()};
    SlotsGameOffers::AddTo(*items_, *offers_);
    SlotsGameInbox::AddOffers(*items_, *offers_);
}

SlotsGameStore::~SlotsGameStore() = default;

void SlotsGameStore::SetReceiptKeyPem(const std::string& publicKeyPem) {
    receipts_ = std::make_unique<ReceiptVerifier>(publicKeyPem);
}

bool SlotsGameStore::OnCommand(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params) {
    if (command == "items") {
        // The item list tells the feature and wheel stores; the festival store is told by its offers.
        const SlotsGameStoreSchedule::Running store = schedule_.Now();
        const bool festival = store.Type == SlotsGameStoreSchedule::Festival;
        items_->promote_type = festival ? 0 : store.Type;
        items_->promote_left_time = festival ? 0 : store.LeftMilliseconds;
        SlotsGameWheelStore::Describe(*items_, store.Type == SlotsGameStoreSchedule::Wheel);
        zone.Send("items", FeatureReply::Message(*items_));
    } else if (command == "promoteInfo") {
        const SlotsGameStoreSchedule::Running store = schedule_.Now();
        ProtoMessage::PromoteInfoResp reply = Listed(zone);
        if (store.Type == SlotsGameStoreSchedule::Festival)
            SlotsGameOffers::AddFestival(reply, FestivalBought(zone), store.LeftMilliseconds);
        zone.Send("promoteInfo", FeatureReply::Message(reply));
    } else if (command == SlotsGamePurchasing::Command) {
        purchasing_.Answer(zone);
    } else if (command == "dailyBonusPromote") {
        SlotsGameWheelSale::Spin(zone);
    } else if (command == "androidOrder") {
        Order(zone, command, params);
    } else if (command == "bankrupt") {
        // Kept for the bankrupt offers; the client reads no answer, and none is sent.
        Bankrupt(zone, params);
    } else {
        return false;
    }
    return true;
}

void SlotsGameStore::Order(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params) {
    std::shared_ptr<ProtoMessage::OrderReq> order;
    try {
        order = FeatureReply::Request<ProtoMessage::OrderReq>(params);
    } catch (const ProtoMessage::DecodeError& e) {
        engine::Debug::LogWarning(std::string("gameserver: purchase report does not decode: ") + e.what());
        zone.Send(command, FeatureReply::Error("bad request"));
        return;
    }
    const std::string player = zone.Player().Id;
    auto refuse = [&](const std::string& why) {
        engine::Debug::LogWarning("gameserver: purchase report of player " + player + " for item " +
                                  std::to_string(order->item_id) + " refused: " + why);
        zone.Send(command, FeatureReply::Error(why));
    };
    // Receipt data, signature and order id are the player's purchase secrets: they are checked, never logged.
    if (order->order_id.empty() || order->data.empty() || order->signature.empty()) {
        refuse("incomplete purchase report");
        return;
    }
    if (!receipts_) {
        refuse("purchases are not accepted: no store key is set");
        return;
    }
    if (!receipts_->Verify(order->data, order->signature)) {
        refuse("the receipt's signature does not verify");
        return;
    }
    const auto data = nlohmann::json::parse(order->data, nullptr, false);
    const auto text = [&](const char* key) {
        const auto found = data.is_object() ? data.find(key) : data.end();
        return data.is_object() && found != data.end() && found->is_string() ? found->get<std::string>()
                                                                             : std::string();
    };
    const std::string orderId = text("orderId");
    const std::string productId = text("productId");
    const auto state = data.is_object() ? data.find("purchaseState") : data.end();
    if (orderId.empty() || productId.empty() || !data.is_object() || state == data.end() || *state != 0) {
        refuse("the receipt is not a completed purchase");
        return;
    }
    if (orderId != order->order_id) {
        refuse("the report's order id is not the receipt's");
        return;
    }
    // A receipt names the account it was bought for (the store's obfuscated account id, set at purchase): it is
    // credited to that account only. One that names none (an account in the developer payload is no binding the
    // store signs for) could be reported by anyone who saw it, and is refused.
    const auto account = data.find(AccountKey);
    if (account == data.end() || !account->is_string() || account->get<std::string>().empty()) {
        refuse("the receipt names no account");
        return;
    }
    if (account->get<std::string>() != player) {
        refuse("the receipt names another account");
        return;
    }
    std::shared_ptr<ProtoMessage::Item> item;
    std::shared_ptr<ProtoMessage::PromoteInfo> offer;
    double promotion = 0;
    // The coins credited are the ones the store shows for the item: its amount with its bonus fraction added,
    // the catalogue item's own promotion or, for an offer, the first entry of the offer's promotion list.
    for (const auto& candidate : items_->items) {
        if (candidate->id == order->item_id) {
            item = candidate;
            promotion = candidate->promotion;
        }
    }
    for (const auto& candidate : offers_->promoteInfos) {
        if (candidate->item && candidate->item->id == order->item_id) {
            offer = candidate;
            item = candidate->item;
            promotion = candidate->promotion_list.empty() ? 0.0 : candidate->promotion_list.front();
        }
    }
    // Why the offer's bonus is not due (a receipt beyond the offer's terms); empty when it is.
    std::string beyond;
    // A festival pack is in the extra list; its bonus is the buyer's ladder step before this purchase, while the
    // festival store runs.
    for (const auto& candidate : items_->items1) {
        if (candidate->id == order->item_id && SlotsGameOffers::IsFestivalProduct(candidate->iap_id)) {
            item = candidate;
            promotion = 0;
            if (schedule_.Now().Type == SlotsGameStoreSchedule::Festival) {
                promotion = SlotsGameOffers::FestivalLadder[SlotsGameOffers::FestivalStep(FestivalBought(zone))];
            } else {
                beyond = "no festival runs";
            }
        }
    }
    if (!item) {
        refuse("unknown item " + std::to_string(order->item_id));
        return;
    }
    if (item->iap_id != productId) {
        refuse("the receipt is for another product");
        return;
    }
    // The wheel's paid spin, or the end of the bankruptcy a bankrupt tier is bought for, is kept in the purchase's
    // own transaction.
    std::optional<std::pair<std::string, std::string>> kept;
    if (offer) {
        const SlotsGameOffers::Terms terms = SlotsGameOffers::TermsOf(*offer);
        if (terms.sold == SlotsGameOffers::Sold::Once && Bought(zone.Players().Orders(player), terms.count) > 0) {
            beyond = "the offer was bought already";
        } else if (terms.sold == SlotsGameOffers::Sold::PerBankruptcy) {
            const auto bankruptcy = zone.Players().FindValue(player, SlotsGameOffers::BankruptcyName);
            if (!bankruptcy || bankruptcy->empty()) {
                beyond = "the player reported no bankruptcy";
            } else {
                kept.emplace(SlotsGameOffers::BankruptcyName, std::string());
            }
        }
    }
    auto coins = static_cast<std::int64_t>(std::llround(static_cast<double>(item->amount) * (1.0 + promotion)));
    if (!beyond.empty()) {
        coins = SlotsGameOffers::PlainCoins(*item);
        engine::Debug::LogWarning("gameserver: purchase of player " + player + " for item " +
                                  std::to_string(order->item_id) + " credited as its plain pack of " +
                                  std::to_string(coins) + " coins, without the offer's bonus: " + beyond);
    }
    // A pack with a spin turns the wheel store's wheel: the order wins a segment's multiplier. A spin claimed where
    // the wheel store does not sell one (closed since, another promotion, a pack without a spin) is no spin: the
    // pack's own coins are credited and the answer names no segment.
    std::int32_t segment = 0;
    if (order->has_spin) {
        segment = SlotsGameWheelStore::NoSegment;
        const bool wheelRuns = schedule_.Now().Type == SlotsGameStoreSchedule::Wheel;
        const bool spinPack = std::any_of(items_->items.begin(), items_->items.end(), [&](const auto& pack) {
            return pack == item && pack->id >= SlotsGameWheelStore::SpinFromItem;
        });
        if (wheelRuns && spinPack && order->promote_id == SlotsGameWheelStore::PromoteId) {
            segment = wheelStore_.Draw();
            coins = SlotsGameWheelStore::Coins(coins, segment);
        } else {
            engine::Debug::LogWarning("gameserver: purchase of player " + player + " for item " +
                                      std::to_string(order->item_id) +
                                      " claims a wheel spin the wheel store does not sell; credited without one");
        }
    }
    const std::int64_t before = zone.Player().Chips;
    PlayerRecord after;
    if (order->item_id == SlotsGameWheelSale::WheelSaleItem) {
        kept.emplace(SlotsGameWheelSale::StateName, SlotsGameWheelSale::WithPaidSpin(zone.Players(), player));
    }
    switch (zone.Players().CreditOrder(player, orderId, productId, coins, &after, kept)) {
    case PlayerStore::Credit::Credited: break;
    case PlayerStore::Credit::AlreadyCredited: refuse("order already credited"); return;
    case PlayerStore::Credit::UnknownPlayer: refuse("unknown player"); return;
    case PlayerStore::Credit::Failed: refuse("the purchase could not be stored"); return;
    }
    ProtoMessage::UpdateChipsResp update;
    update.command = command;
    update.changeChips = after.Chips - before;
    update.finalChips = after.Chips;
    zone.Send("updatechips", FeatureReply::Message(update));
    ProtoMessage::OrderResp reply;
    reply.item_id = order->item_id;
    reply.promote_multiplier_index = segment;
    reply.message_id = order->message_id;
    reply.purchaseToken = text("purchaseToken");
    zone.Send(command, FeatureReply::Message(reply));
}

void SlotsGameStore::Bankrupt(ZoneContext& zone, const realtime::ParamObject& params) {
    std::shared_ptr<ProtoMessage::BankruptReq> request;
    try {
        request = FeatureReply::Request<ProtoMessage::BankruptReq>(params);
    } catch (const ProtoMessage::DecodeError& e) {
        engine::Debug::LogWarning(std::string("gameserver: bankruptcy report does not decode: ") + e.what());
        return;
    }
    const PlayerRecord player = zone.Player();
    if (request->bet <= 0 || player.Chips >= request->bet) {
        engine::Debug::LogWarning("gameserver: bankruptcy report of player " + player.Id + " refused: a bet of " +
                                  std::to_string(request->bet) + " with " + std::to_string(player.Chips) +
                                  " coins is no bankruptcy");
        return;
    }
    if (!zone.Players().SaveValue(player.Id, SlotsGameOffers::BankruptcyName, std::to_string(request->bet))) {
        engine::Debug::LogError("gameserver: bankruptcy of player " + player.Id + " not stored");
    }
}

ProtoMessage::PromoteInfoResp SlotsGameStore::Listed(ZoneContext& zone) const {
    ProtoMessage::PromoteInfoResp reply = *offers_;
    const auto orders = zone.Players().Orders(zone.Player().Id);
    if (orders.empty()) return reply;
    auto& offers = reply.promoteInfos;
    offers.erase(std::remove_if(offers.begin(), offers.end(),
                                [&](const auto& offer) {
                                    const SlotsGameOffers::Terms terms = SlotsGameOffers::TermsOf(*offer);
                                    return terms.sold == SlotsGameOffers::Sold::Once && Bought(orders, terms.count) > 0;
                                }),
                 offers.end());
    return reply;
}

std::size_t SlotsGameStore::Bought(const std::vector<PlayerStore::CreditedOrder>& orders,
                                   const std::string& count) const {
    std::size_t bought = 0;
    for (const auto& order : orders) {
        const bool counted =
            std::any_of(offers_->promoteInfos.begin(), offers_->promoteInfos.end(), [&](const auto& offer) {
                if (!offer->item || offer->item->iap_id != order.ProductId) return false;
                const SlotsGameOffers::Terms terms = SlotsGameOffers::TermsOf(*offer);
                return terms.sold == SlotsGameOffers::Sold::Once && terms.count == count;
            });
        if (counted) ++bought;
    }
    return bought;
}

std::size_t SlotsGameStore::FestivalBought(ZoneContext& zone) const {
    const auto orders = zone.Players().Orders(zone.Player().Id);
    return static_cast<std::size_t>(std::count_if(orders.begin(), orders.end(), [](const auto& order) {
        return SlotsGameOffers::IsFestivalProduct(order.ProductId);
    }));
}

std::optional<double> SlotsGameStore::PriceOf(const std::string& productId) const {
    for (const auto* list : {&items_->items, &items_->items1}) {
        for (const auto& item : *list) {
            if (item->iap_id == productId) return item->price;
        }
    }
    for (const auto& offer : offers_->promoteInfos) {
        if (offer->item && offer->item->iap_id == productId) return offer->item->price;
    }
    return std::nullopt;
}

void SlotsGameStore::DescribeZone(ZoneContext& zone, ProtoMessage::JoinZoneResp& reply) const {
    const std::string player = zone.Player().Id;
    const auto orders = zone.Players().Orders(player);
    reply.is_pay_user = !orders.empty();
    reply.pay_times = static_cast<std::int32_t>(orders.size());
    double paid = 0;
    for (const auto& order : orders) {
        const auto price = PriceOf(order.ProductId);
        if (!price) {
            // A purchase of a product no longer sold still counts; its price is not known.
            engine::Debug::LogWarning("gameserver: player " + player + " bought a product the store no longer sells (" +
                                      order.ProductId + "); its price is left out of the total paid");
            continue;
        }
        paid += *price;
    }
    // The prices are in cents' steps: the total is kept to them.
    reply.total_pay = std::round(paid * 100.0) / 100.0;
}

}  // namespace gameserver
