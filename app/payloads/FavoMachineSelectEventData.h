#pragma once
// A machine chosen from the favourites ("FavoMachineSelect").

#include "app/bus/IEventData.h"

#include <cstdint>

class FavoMachineSelectEventData : public IEventData {
public:
    std::int32_t MachineCode = 0;
};
