#pragma once
// The sale wheel's result and its coin change ("Svr_WheelSaleOfferSpin").

#include "app/bus/IEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <memory>

class Svr_WheelSaleOfferSpinEventData : public IEventData {
public:
    std::shared_ptr<ProtoMessage::DailyBonusResp> DailyBonusResp_N;
    std::shared_ptr<Svr_ChipsUpdateEventData> Svr_ChipsUpdateEventData_N;
};
