#pragma once
// A press held on the spin button ("SpinAutoHold").

#include "app/bus/IEventData.h"

#include <optional>
#include <string>

class SpinAutoHoldEventData : public IEventData {
public:
    std::optional<std::string> Type;
    bool IsEligibleForClick = false;
};
