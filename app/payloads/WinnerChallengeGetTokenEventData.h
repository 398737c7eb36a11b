#pragma once
// Tokens won in the winner challenge ("WinnerChallengeGetToken"). The game-server client keeps the tokens the
// server credited in its token record (ClientBase::WinnerChallengeGetTokenEventData_N) until the bar takes them.

#include "app/bus/IEventData.h"

#include <cstdint>

class WinnerChallengeGetTokenEventData : public IEventData {
public:
    std::int32_t Type = 0;
    std::int32_t Token = 0;
};
