#include "tools/gameserver/SlotsGameBonus.h"

#include <algorithm>

#include "platform/engine/core/Log.h"
#include "protocol/DecodeError.h"
#include "tools/gameserver/FeatureReply.h"

namespace gameserver {

namespace {

std::shared_ptr<ProtoMessage::InboxMessage> Notice(int id) {
    auto message = std::make_shared<ProtoMessage::InboxMessage>();
    message->id = id;
    message->type = 1;
    message->message = "Welcome to Lumora Slots!\\nGood luck on the reels.";
    message->deletable = true;
    message->show_left_time = false;  // no expiry
    message->left_time = 0;
    return message;
}

std::shared_ptr<ProtoMessage::InboxMessage> CoinGift(int id, std::int64_t chips) {
    auto message = std::make_shared<ProtoMessage::InboxMessage>();
    message->id = id;
    message->type = 3;
    message->message = "A gift of coins for you.";
    message->chips = chips;
    message->deletable = true;
    message->show_left_time = true;
    message->left_time = 3LL * 24 * 3600 * 1000;
    return message;
}

}  // namespace

SlotsGameBonus::PlayerState& SlotsGameBonus::State(ZoneContext& zone) {
    auto& state = players_[zone.Player().Id];
    if (!state.inboxMade) {
        state.inboxMade = true;
        state.inbox = {Notice(1), CoinGift(2, InboxGift)};
    }
    return state;
}

bool SlotsGameBonus::OnCommand(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params) {
    if (command == "dailyBonus") {
        ProtoMessage::DailyBonusResp reply;
        reply.bonus_index = 0;
        reply.continue_days = 1;
        zone.Send(command, FeatureReply::Message(reply));
    } else if (command == "dailyBonusCollect") {
        auto& state = State(zone);
        if (state.dailyCollected) {
            zone.Send(command, FeatureReply::Error("already collected"));
            return true;
        }
        state.dailyCollected = true;
        FeatureReply::Credit(zone, command, DailyBonus);
        zone.Send(command, FeatureReply::None());
    } else if (command == "hourlyBonus") {
        State(zone).hourlyTurns += 1;
        FeatureReply::Credit(zone, command, HourlyBonus);
        ProtoMessage::Success reply;
        reply.message = "ok";
        zone.Send(command, FeatureReply::Message(reply));
    } else if (command == "hourlyBonusSpin") {
        auto& state = State(zone);
        const int sector = (state.hourlyTurns++ * 2 + 1) % static_cast<int>(HourlyWheel.size());
        FeatureReply::Credit(zone, command, HourlyWheel[static_cast<std::size_t>(sector)]);
        ProtoMessage::HourlyBonusSpinResp reply;
        reply.index = sector;
        zone.Send(command, FeatureReply::Message(reply));
    } else if (command == "claimVideoBonus") {
        FeatureReply::Credit(zone, command, VideoBonus);
        zone.Send(command, FeatureReply::None());
    } else if (command == "claimBankruptBonus") {
        auto& state = State(zone);
        if (state.bankruptLeft <= 0) {
            zone.Send(command, FeatureReply::Error("no bankrupt bonus left"));
            return true;
        }
        state.bankruptLeft -= 1;
        FeatureReply::Credit(zone, command, BankruptBonus);
        zone.Send(command, FeatureReply::None());
    } else if (command == "freeCoins") {
        GiftCode(zone, params);
    } else if (command == "inboxMessage") {
        ProtoMessage::InboxMessageResp reply;
        reply.messages = State(zone).inbox;
        zone.Send(command, FeatureReply::Message(reply));
    } else if (command == "inboxMessageUpdate") {
        InboxUpdate(zone, params);
    } else {
        return false;
    }
    return true;
}

void SlotsGameBonus::GiftCode(ZoneContext& zone, const realtime::ParamObject& params) {
    std::shared_ptr<ProtoMessage::FreeCoinsReq> request;
    try {
        request = FeatureReply::Request<ProtoMessage::FreeCoinsReq>(params);
    } catch (const ProtoMessage::DecodeError& e) {
        engine::Debug::LogWarning(std::string("gameserver: freeCoins request does not decode: ") + e.what());
        zone.Send("freeCoins", FeatureReply::Error("invalid code"));
        return;
    }
    if (request->code.empty()) {
        zone.Send("freeCoins", FeatureReply::Error("invalid code"));
        return;
    }
    if (!State(zone).giftCodes.insert(request->code).second) {
        zone.Send("freeCoins", FeatureReply::Error("already collected"));
        return;
    }
    FeatureReply::Credit(zone, "freeCoins", GiftCodeBonus);
    zone.Send("freeCoins", FeatureReply::None());
}

void SlotsGameBonus::InboxUpdate(ZoneContext& zone, const realtime::ParamObject& params) {
    std::shared_ptr<ProtoMessage::InboxMessageUpdateReq> request;
    try {
        request = FeatureReply::Request<ProtoMessage::InboxMessageUpdateReq>(params);
    } catch (const ProtoMessage::DecodeError& e) {
        engine::Debug::LogWarning(std::string("gameserver: inboxMessageUpdate request does not decode: ") + e.what());
        zone.Send("inboxMessageUpdate", FeatureReply::Error("bad request"));
        return;
    }
    auto& inbox = State(zone).inbox;
    const auto found = std::find_if(inbox.begin(), inbox.end(), [&](const auto& m) { return m->id == request->id; });
    if (found == inbox.end()) {
        zone.Send("inboxMessageUpdate", FeatureReply::Error("unknown message"));
        return;
    }
    ProtoMessage::InboxMessageUpdateResp reply;
    reply.id = request->id;
    reply.type = request->type;
    if (request->type == 2) {
        if ((*found)->type != 3 || (*found)->chips <= 0) {
            zone.Send("inboxMessageUpdate", FeatureReply::Error("nothing to collect"));
            return;
        }
        reply.chips = (*found)->chips;
        inbox.erase(found);
        FeatureReply::Credit(zone, "inboxMessageUpdate", reply.chips);
    } else if (request->type == 3) {
        inbox.erase(found);
    } else {
        zone.Send("inboxMessageUpdate", FeatureReply::Error("unknown update"));
        return;
    }
    zone.Send("inboxMessageUpdate", FeatureReply::Message(reply));
}

}  // namespace gameserver
