#pragma once
// The server's answer to a jackpot pick.

#include "app/bus/IEventData.h"

#include <optional>
#include <string>

class JackpotSelectEventData : public IEventData {
public:
    std::optional<std::string> JackpotSelectResult_N;
};
