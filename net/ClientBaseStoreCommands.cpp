// The store, offer and order commands of the game-server client.
#include "app/log/Debugger.h"
#include "net/ClientBase.h"
#include "protocol/ProtoMessages.h"

using AppUtilities::Debugger;

namespace {

// Purchase reports kept for their confirmation; beyond this the oldest is given up (and logged).
constexpr std::size_t kPendingOrdersMax = 16;

}  // namespace

void ClientBase::Store_Items() { SendCommand({"items", CommandTarget::Zone, true, CommandLog::Short}); }

void ClientBase::Store_PromoteItems() { SendCommand({"promoteInfo", CommandTarget::Zone, true, CommandLog::Short}); }

bool ClientBase::Store_Order() {
    // The purchase's page waits on its answer: the watchdog waits for that answer alone.
    const CommandSpec spec{"androidOrder", CommandTarget::Zone, true, CommandLog::Own, "Order ExtensionRequest {0}",
                           true};
    // After a new login the purchase report is gone until a store page makes a new one.
    if (!OrderReq) {
        Debugger::Warn("Order ExtensionRequest: no purchase to report");
        return false;
    }
    if (!CommandGate(spec)) return false;
    CommandSend(spec, OrderReq.get());
    OrderReq_Pending.push_back(std::make_shared<ProtoMessage::OrderReq>(*OrderReq));
    if (OrderReq_Pending.size() > kPendingOrdersMax) {
        Debugger::Warn("Order: the oldest unconfirmed purchase (item {0}) is no longer awaited",
                       OrderReq_Pending.front()->item_id);
        OrderReq_Pending.erase(OrderReq_Pending.begin());
    }
    CommandLogLine(spec, OrderReq.get());
    return true;
}

void ClientBase::Bonus_WheelSaleOfferSpin() {
    SendCommand({"dailyBonusPromote", CommandTarget::Zone, true, CommandLog::Short});
}

void ClientBase::Bankrupt(std::int64_t bet) {
    ProtoMessage::BankruptReq request;
    request.bet = static_cast<std::int32_t>(bet);
    SendCommand({"bankrupt", CommandTarget::Zone, false, CommandLog::WithParams}, &request);
}

void ClientBase::CUCheck() {
    ProtoMessage::CUCheckReq request;
    request.goods_available = false;
    SendCommand({"cUCheck", CommandTarget::Zone, false, CommandLog::WithText}, &request);
}
