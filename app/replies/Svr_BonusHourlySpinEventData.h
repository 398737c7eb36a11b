#pragma once
// The hourly wheel's result and its coin change ("Svr_BonusHourlySpin").

#include "app/bus/IEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <memory>

class Svr_BonusHourlySpinEventData : public IEventData {
public:
    std::shared_ptr<ProtoMessage::HourlyBonusSpinResp> HourlyBonusSpinResp_N;
    std::shared_ptr<Svr_ChipsUpdateEventData> Svr_ChipsUpdateEventData_N;
};
