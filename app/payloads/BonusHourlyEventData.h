#pragma once
// The hourly bonus settings and countdown; the bonus owner keeps its live record in Instance.

#include "app/bus/IEventData.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class BonusHourlyEventData : public IEventData {
public:
    static inline std::shared_ptr<BonusHourlyEventData> Instance;
    static constexpr std::int32_t IndexMaxSet = 4;
    std::int32_t TimeSpanMinutesSet = 0;
    std::int32_t AmountSet = 0;
    std::optional<std::vector<std::int32_t>> SpinAmountSet;
    std::int32_t Index = 0;
    std::chrono::microseconds TimeLeft{0};
};
