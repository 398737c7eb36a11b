#pragma once
// A change of the coin balance ("Svr_ChipsUpdate"): the server's coin update, whether the coin
// displays jump to the final balance (IsToTar) instead of counting up, and whether "+" and the change are shown.

#include "app/bus/IEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <memory>

class Svr_ChipsUpdateEventData : public IEventData {
public:
    bool IsToTar = false;
    bool IsAmountAddEffect = false;
    std::shared_ptr<ProtoMessage::UpdateChipsResp> UpdateChipsResp_N;
};
