#pragma once
// The dice feature and the dice mini game replies ("Ridur88Feature", "Ridur88DiceMiniGame").

#include "app/bus/IEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <memory>

class Svr_Ridur88FeatureResultEventData : public IEventData {
public:
    std::shared_ptr<ProtoMessage::DiceFeatureResp> Svr_DiceFeatureResp_N;
    std::shared_ptr<ProtoMessage::DiceMiniGameResp> Svr_DiceMiniGameResp_N;
};
