#pragma once
// The stored level-up: whether a level was gained, whether the machine asked for its display, and the
// experience and coin changes that belong to it.

#include "app/bus/IEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_ExpsUpdateEventData.h"

#include <memory>

class Svr_ExpsLevelUpEventData : public IEventData {
public:
    bool IsLevelUp = false;
    bool IsLevelUpEffect = false;
    std::shared_ptr<Svr_ExpsUpdateEventData> Svr_ExpsUpdateEventData_N;
    std::shared_ptr<Svr_ChipsUpdateEventData> Svr_ChipsUpdateEventData_N;
};
