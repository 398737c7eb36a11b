#pragma once
// One value chip of a hold-and-spin feature.

#include "app/bus/IEventData.h"

#include <cstdint>
#include <optional>
#include <string>

class ChipEventData : public IEventData {
public:
    std::int32_t Multiplier = 0;
    std::int64_t FinalAmount = 0;
    std::int32_t Index = 0;
    bool IsJackpot = false;
    std::optional<std::string> JackpotType;
    std::int32_t JackpotIndex = 0;
};
