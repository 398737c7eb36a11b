/*
 * Hands the daily bonus's coin change to event receivers; the pointer starts out null.
 */
#pragma once
// The collected daily bonus ("Svr_BonusDailyCollect").

#include "app/bus/IEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"

#include <memory>

class Svr_BonusDailyCollectEventData : public IEventData {
public:
    std::shared_ptr<Svr_ChipsUpdateEventData> Svr_ChipsUpdateEventData_N;
};
