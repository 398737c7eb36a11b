#pragma once
// A confirmed purchase ("Svr_StoreBuySucess"): restored or sandbox, the server's order answer and its
// coin change.

#include "app/bus/IEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <memory>

class Svr_StoreBuySucessEventData : public IEventData {
public:
    bool IsRestore = false;
    bool IsSandBox = false;
    std::shared_ptr<ProtoMessage::OrderResp> OrderResp_N;
    std::shared_ptr<Svr_ChipsUpdateEventData> Svr_ChipsUpdateEventData_N;
};
