#pragma once
// The stored spin reply and the coin change that belongs to the spin ("Svr_SpinResult").

#include "app/bus/IEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <memory>

class Svr_SpinEventData : public IEventData {
public:
    std::shared_ptr<Svr_ChipsUpdateEventData> Svr_ChipsUpdateEventData_N;
    std::shared_ptr<ProtoMessage::SpinResp> SpinResp_N;
};
