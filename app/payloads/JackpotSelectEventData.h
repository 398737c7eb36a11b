#pragma once
// The server's answer to a jackpot pick: its text ("ok", else "error"), and the item it answers (from 0) when the
// server names it.

#include "app/bus/IEventData.h"

#include <cstdint>
#include <optional>
#include <string>

class JackpotSelectEventData : public IEventData {
public:
    std::optional<std::string> JackpotSelectResult_N;
    std::optional<std::int32_t> Item;
};
