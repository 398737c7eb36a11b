#pragma once
// A click on the favourite machines entry ("FavoMachinesClick").

#include "app/bus/IEventData.h"

class FavoMachineClickEventData : public IEventData {
public:
    bool IsGameBack = false;
};
