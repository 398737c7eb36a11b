/*
 * Lets the video bonus's coin change travel as an event, null until it is filled.
 */
#pragma once
// The collected video bonus ("Svr_BonusVideoCollect").

#include "app/bus/IEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"

#include <memory>

class Svr_BonusVideoEventData : public IEventData {
public:
    std::shared_ptr<Svr_ChipsUpdateEventData> Svr_ChipsUpdateEventData_N;
};
