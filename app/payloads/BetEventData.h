#pragma once
// The bet of the current machine, raised with "BetSet" and "Spin".

#include "app/bus/IEventData.h"

#include <cstdint>
#include <optional>
#include <vector>

class BetEventData : public IEventData {
public:
    std::int32_t UserBetType = 0;
    std::int32_t BetIndex = 0;
    std::int32_t Bet = 0;
    std::int32_t Line = 0;
    std::optional<std::vector<std::int32_t>> TestData;
    std::int32_t BetSpecial = 0;
};
