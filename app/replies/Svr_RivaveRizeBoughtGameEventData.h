#pragma once
// The reply to buying a game with stars ("RivaveRizeBoughtGame").

#include "app/bus/IEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <memory>

class Svr_RivaveRizeBoughtGameEventData : public IEventData {
public:
    std::shared_ptr<ProtoMessage::StarBoughtGameResp> Svr_StarBoughtGameResp_N;
};
