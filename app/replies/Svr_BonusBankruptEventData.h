/*
 * Carries the coin change of the bonus through a shared pointer that is null until set.
 */
#pragma once
// The collected bankrupt bonus ("Svr_BonusBankruptCollect").

#include "app/bus/IEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"

#include <memory>

class Svr_BonusBankruptEventData : public IEventData {
public:
    std::shared_ptr<Svr_ChipsUpdateEventData> Svr_ChipsUpdateEventData_N;
};
