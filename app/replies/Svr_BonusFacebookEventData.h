#pragma once
// The social-binding bonus and its coin change.

#include "app/bus/IEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"

#include <memory>

class Svr_BonusFacebookEventData : public IEventData {
public:
    bool IsBonusFacebook = false;
    std::shared_ptr<Svr_ChipsUpdateEventData> Svr_ChipsUpdateEventData_N;
};
