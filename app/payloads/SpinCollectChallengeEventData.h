/*
 * Combines a refresh flag and delay, a countdown and shared server data in one event record.
 */
#pragma once
// The spin-collect leader board challenge and its countdowns.

#include "app/bus/IEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <chrono>
#include <cstdint>
#include <memory>

class SpinCollectChallengeEventData : public IEventData {
public:
    // One slot for the whole program, null until something assigns it.
    static inline std::shared_ptr<SpinCollectChallengeEventData> Instance;
    bool IsNeedRefresh = false;
    float RefreshDelay = 0.0f;
    std::chrono::microseconds TimeLeft{0};
    std::int32_t Diamond = 0;
    std::shared_ptr<ProtoMessage::SpinCollectLeaderBoard> SpinCollectLeaderBoard_N;
    std::shared_ptr<Svr_ChipsUpdateEventData> Svr_ChipsUpdateEventData_N;
};
