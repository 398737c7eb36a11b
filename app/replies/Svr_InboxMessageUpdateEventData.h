#pragma once
// A pending inbox update and its coin change ("Svr_InboxMessageUpdate").

#include "app/bus/IEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <memory>

class Svr_InboxMessageUpdateEventData : public IEventData {
public:
    std::shared_ptr<ProtoMessage::InboxMessageUpdateResp> InboxMessageUpdateResp_N;
    std::shared_ptr<Svr_ChipsUpdateEventData> Svr_ChipsUpdateEventData_N;
};
