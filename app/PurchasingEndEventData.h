#pragma once
// The outcome of a purchase.

#include "app/IEventData.h"

class PurchasingEndEventData : public IEventData {
public:
    bool IsSucess = false;
};
