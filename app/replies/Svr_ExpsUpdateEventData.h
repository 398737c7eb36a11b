#pragma once
// A change of the experience display ("Svr_ExpsUpdate"): the server's experience update and whether the
// display jumps to it.

#include "app/bus/IEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <memory>

class Svr_ExpsUpdateEventData : public IEventData {
public:
    bool IsToTar = false;
    std::shared_ptr<ProtoMessage::UpdateExpResp> UpdateExpResp_N;
};
