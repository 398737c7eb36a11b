#pragma once
// Another player's jackpot win shown in the broadcast ticker ("JackpotBroadcastMessage").

#include "app/bus/IEventData.h"

#include <cstdint>
#include <optional>
#include <string>

class JackpotBroadcastEventData : public IEventData {
public:
    std::optional<std::string> UserName;
    std::int64_t Jackpot = 0;
    std::int32_t Type = 0;
    std::optional<std::string> Avatar;
    std::optional<std::string> MachineName;
    std::int64_t UserID = 0;
};
