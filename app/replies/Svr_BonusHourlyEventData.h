/*
 * Wraps the hourly bonus's coin change as an event; a new object holds none.
 */
#pragma once
// The collected hourly bonus ("Svr_BonusHourlyCollect").

#include "app/bus/IEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"

#include <memory>

class Svr_BonusHourlyEventData : public IEventData {
public:
    std::shared_ptr<Svr_ChipsUpdateEventData> Svr_ChipsUpdateEventData_N;
};
