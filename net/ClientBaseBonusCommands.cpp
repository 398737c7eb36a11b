// The bonus and inbox commands of the game-server client (the bankrupt bonus claim is with the account
// commands, since the reply router sends it too).
#include <string_view>

#include "net/ClientBase.h"
#include "protocol/ProtoMessages.h"

namespace {

// A claim whose page waits on its answer: the watchdog waits for that answer alone.
constexpr ClientBase::CommandSpec OwnAnswer(std::string_view command, ClientBase::CommandLog log) {
    return {.Command = command, .Target = ClientBase::CommandTarget::Zone, .Notice = true, .Log = log, .OwnAnswer = true};
}

}  // namespace

void ClientBase::Bonus_Daily() { SendCommand(OwnAnswer("dailyBonus", CommandLog::Short)); }

void ClientBase::Bonus_DailyCollect() {
    SendCommand(OwnAnswer("dailyBonusCollect", CommandLog::Short));
}

void ClientBase::Bonus_Hourly() { SendCommand(OwnAnswer("hourlyBonus", CommandLog::Short)); }

void ClientBase::Bonus_HourlySpin() { SendCommand(OwnAnswer("hourlyBonusSpin", CommandLog::Short)); }

void ClientBase::Bonus_VideoClaim() { SendCommand(OwnAnswer("claimVideoBonus", CommandLog::Short)); }

void ClientBase::Bonus_FreeCoins(const std::string& code) {
    ProtoMessage::FreeCoinsReq request;
    request.code = code;
    SendCommand(OwnAnswer("freeCoins", CommandLog::WithParams), &request);
}

void ClientBase::Inbox_Get() { SendCommand({"inboxMessage", CommandTarget::Zone, false, CommandLog::Short}); }

void ClientBase::Inbox_Message_Update(std::int32_t id, std::int32_t type) {
    ProtoMessage::InboxMessageUpdateReq request;
    request.id = id;
    request.type = type;
    SendCommand({"inboxMessageUpdate", CommandTarget::Zone, false, CommandLog::WithParams}, &request);
}
