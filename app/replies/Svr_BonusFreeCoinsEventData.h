#pragma once
// The gift-code reward and its coin change.

#include "app/bus/IEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"

#include <memory>

class Svr_BonusFreeCoinsEventData : public IEventData {
public:
    bool IsBonusFreeCoins = false;
    std::shared_ptr<Svr_ChipsUpdateEventData> Svr_ChipsUpdateEventData_N;
};
