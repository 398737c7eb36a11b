/*
 * Carries a challenge type, its countdown in microseconds and an optional list of steps.
 */
#pragma once
// The winner challenge's progress and its countdown.

#include "app/bus/IEventData.h"
#include "app/payloads/StoreSpecialTimeLimitEventData.h"
#include "protocol/ProtoMessageFwd.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class WinnerChallengeProgressEventData : public IEventData {
public:
    static inline std::shared_ptr<StoreSpecialTimeLimitEventData> Instance;
    std::int32_t Type = 0;
    std::chrono::microseconds TimeLeft{0};
    // An absent list differs from an empty one, and a shared entry can itself be null.
    std::optional<std::vector<std::shared_ptr<ProtoMessage::WinnerChallengeStep>>> WinnerChallengeStep;
};
