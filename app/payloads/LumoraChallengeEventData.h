/*
 * Holds the challenge's counters by value, while the protocol replies and coin changes hang on
 * shared pointers that start null.
 */
#pragma once
// The card challenge: power, counts, its countdown, the last result and its coin changes.

#include "app/bus/IEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <chrono>
#include <cstdint>
#include <memory>

class LumoraChallengeEventData : public IEventData {
public:
    std::chrono::microseconds TimeLeft{0};
    std::int32_t LPower = 0;
    std::int32_t LPowerNeed = 0;
    std::int32_t CountLeft = 0;
    bool LumoraChallengeNeedRefresh = false;
    std::shared_ptr<ProtoMessage::LumoraChallengeResp> LumoraChallenge_N;
    std::shared_ptr<ProtoMessage::LumoraChallengeResultResp> LumoraChallengeResultResp_N;
    // One event can carry two separate coin changes; either may be null on its own, so test each
    // before use.
    std::shared_ptr<Svr_ChipsUpdateEventData> Svr_ChipsUpdateEventData_N;
    std::shared_ptr<Svr_ChipsUpdateEventData> Svr_FinalChipsUpdateEventData_N;
};
