#pragma once
// A jackpot award: its tier code, the tier's name and the coin change.

#include "app/bus/IEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class Svr_JackpotBonusEventData : public IEventData {
public:
    std::int32_t JackpotType = 0;
    std::optional<std::string> JackpotTypeName;
    std::shared_ptr<Svr_ChipsUpdateEventData> Svr_ChipsUpdateEventData_N;
};
