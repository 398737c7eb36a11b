#pragma once
// A time-limited store and its countdown; the store owner keeps its live record in Instance.

#include "app/bus/IEventData.h"

#include <chrono>
#include <cstdint>
#include <memory>

class StoreSpecialTimeLimitEventData : public IEventData {
public:
    static inline std::shared_ptr<StoreSpecialTimeLimitEventData> Instance;
    std::int32_t Type = 0;
    std::chrono::microseconds TimeLeft{0};
};
