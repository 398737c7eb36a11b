/*
 * Keeps each player's paid spins of the sale wheel as a small JSON text in the player store and
 * turns them into coins. A purchase takes the text with one more spin waiting from WithPaidSpin;
 * Spin takes one off and hands the new text over together with the prize. Read and Write are the
 * two ends of that text, so a field changed in one must change in the other.
 */
#include "tools/gameserver/game/SlotsGameWheelSale.h"

#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"
#include "protocol/ProtoMessages.h"
#include "tools/gameserver/game/FeatureReply.h"

namespace gameserver {

std::shared_ptr<ProtoMessage::PromoteInfo> SlotsGameWheelSale::Offer() {
    auto offer = std::make_shared<ProtoMessage::PromoteInfo>();
    offer->id = WheelSaleOfferId;
    offer->item = std::make_shared<ProtoMessage::Item>();
    offer->item->id = WheelSaleItem;
    offer->item->iap_id = "com.quintaro.slots.coins" + std::to_string(WheelSaleItem);
    offer->item->price = 2.99;
    offer->item->amount = 0;
    offer->display_secenes = {"daily_bonus_sale"};
    offer->count = 1;
    offer->left_time = 24LL * 3600 * 1000;
    return offer;
}

SlotsGameWheelSale::State SlotsGameWheelSale::Read(const PlayerStore& players, const std::string& player) {
    State state;
    const auto stored = players.FindValue(player, StateName);
    if (!stored) return state;
    const auto in = nlohmann::json::parse(*stored, nullptr, false);
    // The parse is told not to throw, so broken text arrives here as a value that is no object.
    // That test comes first because value() throws on anything but an object.
    if (!in.is_object() || !in.value("waiting", nlohmann::json()).is_number_integer() ||
        !in.value("turns", nlohmann::json()).is_number_integer()) {
        engine::Debug::LogError("gameserver: player " + player + " has a damaged sale wheel state; no spin waits");
        return state;
    }
    state.waiting = in["waiting"].get<int>();
    state.turns = in["turns"].get<int>();
    return state;
}

std::string SlotsGameWheelSale::Write(const State& state) {
    return nlohmann::json{{"waiting", state.waiting}, {"turns", state.turns}}.dump();
}

void SlotsGameWheelSale::Describe(const PlayerStore& players, const std::string& player,
                                  ProtoMessage::JoinZoneResp& reply) {
    reply.daily_bonus2.assign(Prizes.begin(), Prizes.end());
    reply.daily_bonus_available2 = Read(players, player).waiting > 0;
}

std::string SlotsGameWheelSale::WithPaidSpin(const PlayerStore& players, const std::string& player) {
    State state = Read(players, player);
    state.waiting += 1;
    return Write(state);
}

void SlotsGameWheelSale::Spin(ZoneContext& zone) {
    const std::string player = zone.Player().Id;
    State state = Read(zone.Players(), player);
    if (state.waiting <= 0) {
        engine::Debug::LogWarning("gameserver: sale wheel spin of player " + player + " refused: no paid spin");
        zone.Send("dailyBonusPromote", FeatureReply::Error("no paid spin"));
        return;
    }
    // Steps of 4 around 15 sectors reach each one before repeating, as the two numbers share no
    // factor: turns 0, 1 and 2 give sectors 7, 11 and 0, worth 250,000, 70,000 and 20,000 coins.
    const int sector = (state.turns * 4 + 7) % static_cast<int>(Sectors);
    state.waiting -= 1;
    state.turns += 1;
    if (!FeatureReply::Credit(zone, "dailyBonusPromote", Prizes[static_cast<std::size_t>(sector)],
                              {StateName, Write(state)})) {
        zone.Send("dailyBonusPromote", FeatureReply::NotStored("dailyBonusPromote"));
        return;
    }
    ProtoMessage::DailyBonusResp reply;
    reply.bonus_index = sector;
    reply.continue_days = 1;
    zone.Send("dailyBonusPromote", FeatureReply::Message(reply));
}

}  // namespace gameserver
