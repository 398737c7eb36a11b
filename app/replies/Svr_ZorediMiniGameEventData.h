#pragma once
// The reply of the box pick between re-spins and free spins ("ZorediMiniGameResult").

#include "app/bus/IEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <memory>

class Svr_ZorediMiniGameEventData : public IEventData {
public:
    std::shared_ptr<ProtoMessage::ZorediMiniGameResp> Svr_ZorediMiniGameResp_N;
};
