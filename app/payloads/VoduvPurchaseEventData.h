#pragma once
// The kind of a purchase.

#include "app/bus/IEventData.h"

#include <cstdint>

class VoduvPurchaseEventData : public IEventData {
public:
    std::int32_t Type = 0;
};
