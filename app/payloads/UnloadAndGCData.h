#pragma once
// A request to release memory no longer in use ("UnloadAndGC"): NoDelay asks for an immediate release,
// otherwise Delay is the wait in seconds.

#include "app/bus/IEventData.h"

class UnloadAndGCData : public IEventData {
public:
    bool NoDelay = false;
    float Delay = 0.0f;
};
