// The bonus, inbox and broadcast replies of the game-server client.
#include <chrono>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BonusHourlyEventData.h"
#include "app/payloads/JackpotBroadcastEventData.h"
#include "app/replies/Svr_BonusHourlyEventData.h"
#include "app/replies/Svr_BonusHourlySpinEventData.h"
#include "app/replies/Svr_BroadcastMessageEventData.h"
#include "app/replies/Svr_InboxMessageUpdateEventData.h"
#include "net/ClientBase.h"
#include "net/LogRedaction.h"
#include "net/NetEvents.h"
#include "net/ReplyPayload.h"
#include "protocol/ProtoMessages.h"

using AppUtilities::Debugger;

namespace {

// The caps act at different points. The inbox reply is cut before it is stored, so at most 50
// messages are kept. The broadcast lists are trimmed before the new entry is appended, so they can
// stand one above their cap, at 51 and 1001.
constexpr std::size_t kInboxMessagesMax = 50;
constexpr std::size_t kBroadcastMessagesMax = 50;
constexpr std::size_t kJackpotBroadcastMessagesMax = 1000;

// The early return saves building the XML text when logging is off. Handlers call this last, so
// the text shows the reply as they left it, such as an inbox already cut to its cap.
void LogDecoded(const std::string& cmd, const ProtoMessage::Message* message) {
    if (!Debugger::IsActive()) return;
    Debugger::Warn("OnExitnsion {0} Params:{1}", cmd, LogRedaction::MessageXml(message));
}

// One step of the hourly bonus: the cycle starts again and the step moves on, from the highest back to 0.
void AdvanceHourly() {
    // With no hourly state there is nothing to advance. The callers still dispatch their event.
    const auto& hourly = ClientBase::BonusHourlyEventData_N;
    if (!hourly) return;
    hourly->TimeLeft = std::chrono::minutes(hourly->TimeSpanMinutesSet);
    hourly->Index += 1;
    // IndexMaxSet is itself a valid step: with a maximum of 3, step 2 moves to 3 and step 3 wraps
    // to 0.
    if (hourly->Index > BonusHourlyEventData::IndexMaxSet) hourly->Index = 0;
}

// The event carries no payload, so the reply is stored and the zone's flag cleared before the
// dispatch; listeners that read either then see the new state.
void OnDailyBonus(const ClientBase::ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::DailyBonusResp>(params);
    if (!reply) return;
    ClientBase::DailyBonusResp_N = reply;
    if (ClientBase::JoinZoneResp_N) ClientBase::JoinZoneResp_N->daily_bonus_available = false;
    Dispatcher::Dispatch(NetEvents::Svr_BonusDaily);
    LogDecoded("dailyBonus", reply.get());
}

void OnHourlyBonus(const ClientBase::ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::Success>(params);
    if (!reply) return;
    // This count wraps by the same rule as Index but is kept apart from it, so it moves on even
    // when BonusHourlyEventData_N is empty.
    if (const auto& zone = ClientBase::JoinZoneResp_N) {
        zone->hourly_bonus_count += 1;
        if (zone->hourly_bonus_count > BonusHourlyEventData::IndexMaxSet) zone->hourly_bonus_count = 0;
    }
    auto& record = ClientBase::Svr_BonusHourlyEventData_N;
    // The coin update with cause "hourlyBonus" attaches its change to this same record and
    // dispatches nothing itself. Replacing an existing record here would lose a change that
    // arrived first.
    if (!record) record = std::make_shared<Svr_BonusHourlyEventData>();
    AdvanceHourly();
    Dispatcher::Dispatch(NetEvents::Svr_BonusHourlyCollect, record);
    Debugger::Warn("OnExitnsion hourlyBonus {0}", reply->message);
}

void OnHourlyBonusSpin(const ClientBase::ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::HourlyBonusSpinResp>(params);
    if (!reply) return;
    // Shared with the coin update of cause "hourlyBonusSpin" in the same way: only the spin reply
    // is replaced, and an attached coin change stays.
    auto& record = ClientBase::Svr_BonusHourlySpinEventData_N;
    if (!record) record = std::make_shared<Svr_BonusHourlySpinEventData>();
    record->HourlyBonusSpinResp_N = reply;
    AdvanceHourly();
    Dispatcher::Dispatch(NetEvents::Svr_BonusHourlySpin, record);
    LogDecoded("hourlyBonusSpin", reply.get());
}

void OnInboxMessage(const ClientBase::ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::InboxMessageResp>(params);
    if (!reply) return;
    // Keeps the front of the list: of 60 messages the last 10 are dropped.
    if (reply->messages.size() > kInboxMessagesMax) reply->messages.resize(kInboxMessagesMax);
    ClientBase::InboxMessageResp_N = reply;
    Dispatcher::Dispatch(NetEvents::Svr_InboxMessageData);
    LogDecoded("inboxMessage", reply.get());
}

void OnInboxMessageUpdate(const ClientBase::ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::InboxMessageUpdateResp>(params);
    if (!reply) return;
    auto& record = ClientBase::Svr_InboxMessageUpdateEventData_N;
    if (!record) record = std::make_shared<Svr_InboxMessageUpdateEventData>();
    record->InboxMessageUpdateResp_N = reply;
    Dispatcher::Dispatch(NetEvents::Svr_InboxMessageUpdate, record);
    LogDecoded("inboxMessageUpdate", reply.get());
}

template <class T>
void TrimOldest(std::vector<T>& list, std::size_t max) {
    // Entries are appended at the back, so the oldest are at the front: 53 entries with a max of
    // 50 lose the first 3. The size check also keeps the unsigned subtraction from wrapping
    // around.
    if (list.size() > max) list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - max));
}

void OnBroadcast(const ClientBase::ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::BroadcastMessage>(params);
    if (!reply) return;
    auto& all = ClientBase::BroadcastMessages_N;
    auto& show = ClientBase::BroadcastMessages_Show;
    if (!all) all.emplace();
    if (!show) show.emplace();
    TrimOldest(*all, kBroadcastMessagesMax);
    TrimOldest(*show, kBroadcastMessagesMax);
    // Other types are only logged, though the lists have been created and trimmed by then. Both
    // lists and the event share one message object, so a change made through one is seen in the
    // others.
    if (reply->type == 0) {
        all->push_back(reply);
        show->push_back(reply);
        auto data = std::make_shared<Svr_BroadcastMessageEventData>();
        data->Svr_BroadcastMessage_N = reply;
        Dispatcher::Dispatch(NetEvents::BroadcastMessage, data);
    }
    LogDecoded("broadcast", reply.get());
}

void OnJackpotBroadcast(const ClientBase::ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::JackpotBroadcast>(params);
    if (!reply) return;
    auto data = std::make_shared<JackpotBroadcastEventData>();
    data->Avatar = reply->avatar;
    data->Jackpot = reply->jackpot;
    data->Type = reply->type;
    data->UserName = reply->user_name;
    data->UserID = reply->user_id;
    auto& list = ClientBase::JackpotBroadcastMessages_N;
    if (!list) list.emplace();
    TrimOldest(*list, kJackpotBroadcastMessagesMax);
    // The list and the event hold the same object, and it is listed before the dispatch so that
    // listeners already find it there.
    list->push_back(data);
    Dispatcher::Dispatch(NetEvents::JackpotBroadcastMessage, data);
    LogDecoded("jackpotBroadcast", reply.get());
}

}  // namespace

void ClientBase::OnBonusReply(const std::string& cmd, const ParamObjectPtr& params) {
    if (cmd == "dailyBonus") {
        OnDailyBonus(params);
    } else if (cmd == "dailyBonusCollect") {
        // The params are not read. The coin update with this cause sets the flag too and
        // dispatches the collect event, so the flag ends up true whichever comes first.
        IsDailyBonusCollect = true;
    } else if (cmd == "hourlyBonus") {
        OnHourlyBonus(params);
    } else if (cmd == "hourlyBonusSpin") {
        OnHourlyBonusSpin(params);
    } else if (cmd == "inboxMessage") {
        OnInboxMessage(params);
    } else if (cmd == "inboxMessageUpdate") {
        OnInboxMessageUpdate(params);
    } else if (cmd == "broadcast") {
        OnBroadcast(params);
    } else if (cmd == "jackpotBroadcast") {
        OnJackpotBroadcast(params);
    }
    // "claimVideoBonus" and "claimBankruptBonus": their coins and events come with the coin update.
}
