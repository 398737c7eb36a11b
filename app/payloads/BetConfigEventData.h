#pragma once
// A machine's bet table as the room reply gives it ("BetConfig"): whether every line is always played, the base
// bet, the default line count and the server's bet configuration.

#include "app/bus/IEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <cstdint>
#include <memory>

class BetConfigEventData : public IEventData {
public:
    bool IsAllLine = false;
    std::int32_t BetBase = 0;
    std::int32_t BetLineDefault = 0;
    std::shared_ptr<ProtoMessage::BetConfig> BetConfig;
};
