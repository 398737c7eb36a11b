#include "tools/gameserver/SlotsGameWheelSale.h"

#include "platform/engine/core/Log.h"
#include "protocol/ProtoMessages.h"
#include "tools/gameserver/FeatureReply.h"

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

void SlotsGameWheelSale::Describe(const std::string& player, ProtoMessage::JoinZoneResp& reply) const {
    reply.daily_bonus2.assign(Prizes.begin(), Prizes.end());
    reply.daily_bonus_available2 = SpinWaiting(player);
}

void SlotsGameWheelSale::OnPaid(const std::string& player) { ++waiting_[player]; }

bool SlotsGameWheelSale::SpinWaiting(const std::string& player) const {
    const auto found = waiting_.find(player);
    return found != waiting_.end() && found->second > 0;
}

void SlotsGameWheelSale::Spin(ZoneContext& zone) {
    const std::string player = zone.Player().Id;
    if (!SpinWaiting(player)) {
        engine::Debug::LogWarning("gameserver: sale wheel spin of player " + player + " refused: no paid spin");
        zone.Send("dailyBonusPromote", FeatureReply::Error("no paid spin"));
        return;
    }
    const int sector = (turns_[player] * 4 + 7) % static_cast<int>(Sectors);
    if (!FeatureReply::Credit(zone, "dailyBonusPromote", Prizes[static_cast<std::size_t>(sector)])) {
        zone.Send("dailyBonusPromote", FeatureReply::NotStored("dailyBonusPromote"));
        return;
    }
    --waiting_[player];
    ++turns_[player];
    ProtoMessage::DailyBonusResp reply;
    reply.bonus_index = sector;
    reply.continue_days = 1;
    zone.Send("dailyBonusPromote", FeatureReply::Message(reply));
}

}  // namespace gameserver
