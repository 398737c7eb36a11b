#pragma once
// Tokens won in the winner challenge ("WinnerChallengeGetToken"); the challenge keeps its live
// record in Instance.

#include "app/bus/IEventData.h"

#include <cstdint>
#include <memory>

class WinnerChallengeGetTokenEventData : public IEventData {
public:
    static inline std::shared_ptr<WinnerChallengeGetTokenEventData> Instance;
    std::int32_t Type = 0;
    std::int32_t Token = 0;
};
