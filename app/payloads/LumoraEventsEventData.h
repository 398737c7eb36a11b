#pragma once
// A parameter for the events scene ("LumoraEventNewSlot").

#include "app/bus/IEventData.h"

#include <cstdint>
#include <optional>
#include <string>

class LumoraEventsEventData : public IEventData {
public:
    std::int32_t ParameterInt = 0;
    std::optional<std::string> ParameterString;
};
