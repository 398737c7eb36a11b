#pragma once
// Another player's big win announced in the broadcast ticker ("BroadcastMessage").

#include "app/bus/IEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <memory>

class Svr_BroadcastMessageEventData : public IEventData {
public:
    std::shared_ptr<ProtoMessage::BroadcastMessage> Svr_BroadcastMessage_N;
};
