#pragma once
// The local server's clock: the system clock (or a test's source), moved ahead by what MoveAhead added, so that a
// session or a test reaches the server's timers (the hourly steps, the challenges' end, the hammers' reset, the
// login days) without waiting for them. The game hands one clock to each of its parts that reads the time
// (SlotsGame::Clock). Read on the server's io thread; MoveAhead may be called from any thread.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

namespace gameserver {

class ServerClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Source = std::function<TimePoint()>;
    // The most a clock is moved ahead in all: a few years, far past every timer of the game.
    static constexpr std::chrono::hours MostAhead{10 * 366 * 24};

    // The system clock.
    ServerClock();
    // A test's clock.
    explicit ServerClock(Source source);

    TimePoint Now() const;
    // Milliseconds since the epoch.
    std::int64_t NowMillis() const;
    // Moves the clock ahead by `by` (0 or more), at most MostAhead in all; what goes past that is not added.
    void MoveAhead(std::chrono::milliseconds by);
    std::chrono::milliseconds Ahead() const { return std::chrono::milliseconds(aheadMillis_.load()); }

private:
    Source source_;
    std::atomic<std::int64_t> aheadMillis_{0};
};

}  // namespace gameserver
