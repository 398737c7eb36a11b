#pragma once
// The number of automatic spins asked for ("SpinAuto").

#include "app/bus/IEventData.h"

#include <cstdint>

class SpinAutoEventData : public IEventData {
public:
    std::int32_t AutoSpinCount = 0;
};
