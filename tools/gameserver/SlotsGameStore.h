#pragma once
// The coin store of the local server: the item list, the special offers, the purchasing-problems check, the
// sale wheel and the purchase reports. A purchase report is credited once per order id, for an item that the
// store sells, with the coins settled by "updatechips" before the confirmation. Runs on the server's io thread.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/realtime/ParamObject.h"
#include "protocol/ProtoMessageFwd.h"
#include "tools/gameserver/ZoneContext.h"

namespace gameserver {

class SlotsGameStore {
public:
    SlotsGameStore();

    // False when the command is not one of the store's.
    bool OnCommand(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params);

private:
    void Order(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params);
    void WheelSaleOffer(ZoneContext& zone);

    std::shared_ptr<ProtoMessage::ItemsResp> items_;
    std::shared_ptr<ProtoMessage::PromoteInfoResp> offers_;
    // Per player: the order ids already credited, and the sale wheel's next sector.
    std::map<std::string, std::set<std::string>> creditedOrders_;
    std::map<std::string, int> wheelTurns_;
    int nextToken_ = 1;
};

}  // namespace gameserver
