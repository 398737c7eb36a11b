/*
 * Holds counters and countdowns by value and shares the protocol messages behind them through
 * pointers.
 */
#pragma once
// The lucky-eggs challenge: egg, energy, hammers, their countdowns and the last coin change.

#include "app/bus/IEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <chrono>
#include <cstdint>
#include <memory>

class LuckyEggsChallengeEventData : public IEventData {
public:
    std::chrono::microseconds TimeLeft{0};
    std::int32_t EggType = 0;
    std::int64_t EggEnergy = 0;
    std::int64_t EggEnergyNeed = 0;
    std::chrono::microseconds HammerTimeLeft{0};
    std::int32_t Hammer = 0;
    bool EggBreakProgressNeedRefresh = false;
    // Null until a progress message is attached, so test it before reading.
    std::shared_ptr<ProtoMessage::EggBreakProgress> EggBreakProgress_N;
    std::shared_ptr<Svr_ChipsUpdateEventData> Svr_ChipsUpdateEventData_N;
};
