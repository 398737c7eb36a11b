#pragma once
// The reply that resolves a reel intrusion ("Svr_RhinoIntrusionResult").

#include "app/bus/IEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <memory>

class Svr_RhinoIntrusionResultEventData : public IEventData {
public:
    std::shared_ptr<ProtoMessage::RhinoIntrusionResultResp> Svr_RhinoIntrusionResultResp_N;
};
