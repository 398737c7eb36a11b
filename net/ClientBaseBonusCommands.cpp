// The bonus and inbox commands of the game-server client (the bankrupt bonus claim is with the account
// commands, since the reply router sends it too).
#include "net/ClientBase.h"
#include "protocol/ProtoMessages.h"

void ClientBase::Bonus_Daily() { SendCommand({"dailyBonus", CommandTarget::Zone, true, CommandLog::Short}); }

void ClientBase::Bonus_DailyCollect() {
    SendCommand({"dailyBonusCollect", CommandTarget::Zone, true, CommandLog::Short});
}

void ClientBase::Bonus_Hourly() { SendCommand({"hourlyBonus", CommandTarget::Zone, true, CommandLog::Short}); }

void ClientBase::Bonus_HourlySpin() { SendCommand({"hourlyBonusSpin", CommandTarget::Zone, true, CommandLog::Short}); }

void ClientBase::Bonus_VideoClaim() { SendCommand({"claimVideoBonus", CommandTarget::Zone, true, CommandLog::Short}); }

void ClientBase::Bonus_FreeCoins(const std::string& code) {
    ProtoMessage::FreeCoinsReq request;
    request.code = code;
    SendCommand({"freeCoins", CommandTarget::Zone, true, CommandLog::WithParams}, &request);
}

void ClientBase::Inbox_Get() { SendCommand({"inboxMessage", CommandTarget::Zone, false, CommandLog::Short}); }

void ClientBase::Inbox_Message_Update(std::int32_t id, std::int32_t type) {
    ProtoMessage::InboxMessageUpdateReq request;
    request.id = id;
    request.type = type;
    SendCommand({"inboxMessageUpdate", CommandTarget::Zone, false, CommandLog::WithParams}, &request);
}
