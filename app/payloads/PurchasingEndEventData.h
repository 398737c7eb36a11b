#pragma once
// The outcome of a purchase.

#include "app/bus/IEventData.h"

class PurchasingEndEventData : public IEventData {
public:
    bool IsSucess = false;
};
