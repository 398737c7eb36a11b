#pragma once
// A machine's feature configuration from the room reply ("ViradaFeatureConfig").

#include "app/bus/IEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <memory>

class Svr_ViradaFeatureConfigEventData : public IEventData {
public:
    std::shared_ptr<ProtoMessage::ViradaFeatureConfig> ViradaFeatureConfig_N;
};
