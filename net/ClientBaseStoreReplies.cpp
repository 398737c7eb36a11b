// The store, offer and order replies of the game-server client, and the preparation of the time-limited store
// from the stored store and offer lists.
#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "app/bus/Dispatcher.h"
#include "app/bus/EventNames.h"
#include "app/config/ConfigSettingModel.h"
#include "app/configrecords/PromoteConfig.h"
#include "app/log/Debugger.h"
#include "app/payloads/PurchasingProblemsEventData.h"
#include "app/payloads/StoreSpecialTimeLimitEventData.h"
#include "app/replies/Svr_StoreBuySucessEventData.h"
#include "app/replies/Svr_WheelSaleOfferSpinEventData.h"
#include "app/services/IPurchaseService.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientBase.h"
#include "net/LogRedaction.h"
#include "net/NetEvents.h"
#include "net/ReplyPayload.h"
#include "net/TimeLeft.h"
#include "protocol/ProtoMessages.h"

using AppUtilities::Debugger;

namespace {

// The active check comes first so that no message is turned into text when logging is off.
void LogDecoded(const std::string& cmd, const ProtoMessage::Message* message) {
    if (!Debugger::IsActive()) return;
    Debugger::Warn("OnExitnsion {0} Params:{1}", cmd, LogRedaction::MessageXml(message));
}

// These commands share one handler, OnOrder. The match is exact, and OnStoreReply drops an order
// answer under a name not listed here without a log line.
bool IsOrderCommand(const std::string& cmd) {
    return cmd == "androidOrder" || cmd == "amazonOrder" || cmd == "huaWeiOrder" || cmd == "huaWeiNewOrder" ||
           cmd == "iosOrder" || cmd == "wsaOrder" || cmd == "voduvOrder" || cmd == "webglOrder";
}

// The app root builds and refreshes its purchase catalogue on the first two; the client prepares the
// time-limited store on the third.
void OnStoreList() {
    // The new list must already be stored when this runs, because the events lead to code that
    // reads the shared lists.
    Dispatcher::Dispatch(EventName::ToIAPIntial);
    Dispatcher::Dispatch(EventName::ToIAPIntialRefresh);
    Dispatcher::Dispatch("Svr_StoreSpecialTimeLimit");
}

void OnCUCheck(const ClientBase::ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::CUCheckResp>(params);
    if (!reply) return;
    // A reference to the shared field, so the record made on the first answer stays there and
    // later answers update the same object.
    auto& record = ClientBase::PurchasingProblemsEventData_N;
    if (!record) record = std::make_shared<PurchasingProblemsEventData>();
    record->CUCheckResp_N = reply;
    // This answer gives its time in seconds, while the store and offer lists give theirs in
    // milliseconds.
    record->TimeLeft = TimeLeft::FromSeconds(reply->left_time);
    Dispatcher::Dispatch(NetEvents::Svr_CUCheck);
    LogDecoded("cUCheck", reply.get());
}

void OnWheelSaleOfferSpin(const ClientBase::ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::DailyBonusResp>(params);
    if (!reply) return;
    auto& record = ClientBase::Svr_WheelSaleOfferSpinEventData_N;
    if (!record) record = std::make_shared<Svr_WheelSaleOfferSpinEventData>();
    record->DailyBonusResp_N = reply;
    // Cleared before the dispatch, so listeners already find this bonus used up.
    if (ClientBase::JoinZoneResp_N) ClientBase::JoinZoneResp_N->daily_bonus_available2 = false;
    Dispatcher::Dispatch(NetEvents::Svr_WheelSaleOfferSpin, record);
    LogDecoded("dailyBonusPromote", reply.get());
}

// The purchase token in a report's purchase data; empty when the data is not the store's JSON.
std::string PurchaseTokenOf(const ProtoMessage::OrderReq& order) {
    // With exceptions turned off, text that does not parse gives a discarded value. That is not an
    // object, so the next line returns an empty token for it.
    const auto data = nlohmann::json::parse(order.data, nullptr, false);
    if (!data.is_object()) return {};
    const auto token = data.find("purchaseToken");
    return token != data.end() && token->is_string() ? token->get<std::string>() : std::string();
}

// The purchase report awaiting this confirmation: the one whose purchase the reply's token names, else the oldest
// pending one for the same item and inbox message.
std::shared_ptr<ProtoMessage::OrderReq> TakePendingOrder(const ProtoMessage::OrderResp& reply) {
    auto& pending = ClientBase::OrderReq_Pending;
    auto found = pending.end();
    // An empty token must not be searched for: PurchaseTokenOf also returns empty for data it
    // cannot read, so it would match an unrelated report.
    if (!reply.purchaseToken.empty()) {
        found = std::find_if(pending.begin(), pending.end(), [&](const auto& order) {
            return order && PurchaseTokenOf(*order) == reply.purchaseToken;
        });
    }
    // Also reached when the reply has a token that no report carries. Store_Order adds reports at
    // the back, so the first match is the oldest.
    if (found == pending.end()) {
        found = std::find_if(pending.begin(), pending.end(), [&](const auto& order) {
            return order && order->item_id == reply.item_id && order->message_id == reply.message_id;
        });
    }
    if (found == pending.end()) return nullptr;
    // Copied before the erase, which destroys the list's own pointer to the report.
    auto order = *found;
    pending.erase(found);
    return order;
}

// Accepts a confirmation only if it settles a pending report, then updates the shared record and
// the player's payment state, tells the listeners and brings the store lists up to date.
void OnOrder(ClientBase& client, const std::string& cmd, const ClientBase::ParamObjectPtr& params) {
    const auto reply = ReplyPayload::Message<ProtoMessage::OrderResp>(params);
    if (!reply) return;
    // Taking the report removes it, so a repeated confirmation with no other matching report stops
    // here and does not raise pay_times again.
    if (!TakePendingOrder(*reply)) {
        Debugger::Warn(
            "OnExitnsion {0}: the confirmation of item {1} (message {2}) matches no purchase awaiting one; "
            "ignored",
            cmd, reply->item_id, reply->message_id);
        return;
    }
    auto& record = ClientBase::Svr_StoreBuySucessEventData_N;
    if (!record) record = std::make_shared<Svr_StoreBuySucessEventData>();
    record->OrderResp_N = reply;
    if (ClientBase::JoinZoneResp_N) {
        ClientBase::JoinZoneResp_N->is_pay_user = true;
        ClientBase::JoinZoneResp_N->pay_times += 1;
    }
    // Each confirmation travels with its own copy of the record: two answers in one frame would otherwise both be
    // delivered with the second one's order reply and coin change.
    Dispatcher::Dispatch(NetEvents::Svr_StoreBuySucess, std::make_shared<Svr_StoreBuySucessEventData>(*record));
    // Follows the purchase event, so listeners hear of the purchase before the coin change. The
    // update is optional and is skipped when none is stored.
    if (record->IsRestore && record->Svr_ChipsUpdateEventData_N) {
        Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, record->Svr_ChipsUpdateEventData_N);
    }
    const auto& timeLimited = ClientBase::StoreSpecialTimeLimitEventData_N;
    // A purchase from an inbox message, or one made while the stored time-limited store has type
    // 2, only marks the store as needing a refresh. Otherwise both lists are requested now, and
    // their answers come back through OnStoreReply.
    if (reply->message_id > 0 || (timeLimited && timeLimited->Type == 2)) {
        ClientBase::Store_NeedRefresh = true;
    } else {
        client.Store_Items();
        client.Store_PromoteItems();
    }
    LogDecoded(cmd, reply.get());
}

}  // namespace

// Routes each command to one branch and ignores unknown ones. A list answer that cannot be read
// leaves the stored list as it was and raises no events.
void ClientBase::OnStoreReply(const std::string& cmd, const ParamObjectPtr& params) {
    if (cmd == "items") {
        const auto reply = ReplyPayload::Message<ProtoMessage::ItemsResp>(params);
        if (!reply) return;
        StoreItemsResp_N = reply;
        OnStoreList();
        LogDecoded(cmd, reply.get());
    } else if (cmd == "promoteInfo") {
        const auto reply = ReplyPayload::Message<ProtoMessage::PromoteInfoResp>(params);
        if (!reply) return;
        PromoteInfoResp_N = reply;
        OnStoreList();
        LogDecoded(cmd, reply.get());
    } else if (cmd == "cUCheck") {
        OnCUCheck(params);
    } else if (cmd == "dailyBonusPromote") {
        OnWheelSaleOfferSpin(params);
    } else if (IsOrderCommand(cmd)) {
        OnOrder(*this, cmd, params);
    }
}

void ClientBase::OnStoreItems() {}

// Builds the time-limited record in two steps: the store list sets type and time, then a running
// festival in the offer list replaces both. The lists are read only after the wait, so answers
// that arrive during it are included.
engine::Routine ClientBase::OnStoreSpecialTimeLimitProcess() {
    while (!ServiceSlot<IPurchaseService>::Get().IsIAPIntial()) co_await engine::WaitForSecondsRealtime(0.2f);

    auto& record = StoreSpecialTimeLimitEventData_N;
    if (StoreItemsResp_N) {
        if (!record) record = std::make_shared<StoreSpecialTimeLimitEventData>();
        record->Type = StoreItemsResp_N->promote_type;
        record->TimeLeft = TimeLeft::FromMilliseconds(StoreItemsResp_N->promote_left_time);
    }
    if (PromoteInfoResp_N) {
        if (!record) record = std::make_shared<StoreSpecialTimeLimitEventData>();
        ServiceSlot<IPurchaseService>::Get().PromoteDateIntial();
        // Type 3 marks a festival and is set only by the check below. Clearing it first keeps an
        // ended festival from lasting into this run.
        if (record->Type == 3) record->Type = 0;
        const auto festival = PromoteInfoGet(std::string("Festival"));
        const auto config = ConfigSettingModel::PromoteConfigGet(std::string("StoreSpecialTimeLimit_Festival"));
        // The festival needs exactly three offers: with two or four, the type and time from the
        // store list stand.
        if (config && festival.size() == 3) {
            ServiceSlot<IPurchaseService>::Get().FestivalSet(festival, config);
            // One expired offer ends the whole festival: times of 5000, 5000 and 0 do not count as
            // running. PromoteInfoGet leaves out null entries, so each offer can be read directly.
            const bool running =
                std::all_of(festival.begin(), festival.end(), [](const auto& offer) { return offer->left_time > 0; });
            if (running) {
                record->Type = 3;
                // The first offer's time stands for all three.
                record->TimeLeft = TimeLeft::FromMilliseconds(festival.front()->left_time);
            }
        }
    }
    // One second or less counts as over, so 800 milliseconds left raises the end event and 5000
    // does not. This also covers a record whose time was never set above zero.
    if (record && record->TimeLeft <= std::chrono::seconds(1))
        Dispatcher::Dispatch(NetEvents::StoreSpecialTimeLimitEnd);
}
