#pragma once
// The reply of a machine's feature request and its coin change.

#include "app/bus/IEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <memory>

class Svr_ViradaFeatureEventData : public IEventData {
public:
    std::shared_ptr<ProtoMessage::ViradaFeatureResp> ViradaFeatureResp_N;
    std::shared_ptr<Svr_ChipsUpdateEventData> Svr_ChipsUpdateEventData_N;
};
