#pragma once
// Book-keeping of one running routine (internal to the scheduler).

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/core/LifeToken.h"
#include "platform/engine/time/Routine.h"

namespace engine {

enum class RoutineWait { Running, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until, Other };

class RoutineState : public std::enable_shared_from_this<RoutineState> {
public:
    Routine::Handle handle;
    const void* owner = nullptr;  // the owner's key
    std::shared_ptr<LifeToken> ownerToken;
    int* ownerCount = nullptr;  // the owner's count of unfinished routines (the scheduler's map keeps it in place)

    RoutineWait wait = RoutineWait::Running;
    long long frame = 0;  // the frame of the wait (NextFrame, seconds) or the frame to resume in (EndOfFrame)
    double target = 0.0;  // the clock reading to resume at (seconds waits)
    std::function<bool()> condition;
    std::weak_ptr<RoutineState> other;

    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    std::vector<std::weak_ptr<RoutineState>> waiters;
};

}  // namespace engine
