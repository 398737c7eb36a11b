#pragma once
// The time-limited store the local server runs, told to the client in the item list ("items": promote_type and
// promote_left_time; the festival store by its three offers, SlotsGameOffers). On a schedule (Every) a store opens
// at the start of each period and stays open for its open time, the kinds taking turns: the feature store (1), the
// wheel store (2), then the festival store (3). StartNow opens a store of a kind at once for a given time, ahead of
// the schedule. Without either no store runs. It runs on the game's server clock (SlotsGame::UseClock hands it in,
// before Every or StartNow), so a clock moved ahead turns the schedule too. Set up before the server starts; read
// on the server's io thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace gameserver {

class SlotsGameStoreSchedule {
public:
    static constexpr std::int32_t Feature = 1;
    static constexpr std::int32_t Wheel = 2;
    static constexpr std::int32_t Festival = 3;

    using TimePoint = std::chrono::system_clock::time_point;
    using Clock = std::function<TimePoint()>;
    explicit SlotsGameStoreSchedule(Clock clock = &std::chrono::system_clock::now) : clock_(std::move(clock)) {}
    // The clock the schedule reads from now on: set before Every or StartNow, whose times it counts.
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    // A store every `period`, open for `open` (at most the period) from the period's start; the first period
    // starts now.
    void Every(std::chrono::seconds period, std::chrono::seconds open);
    // A store of `type` (Feature, Wheel or Festival) open from now for `open`; other kinds are refused (false).
    bool StartNow(std::int32_t type, std::chrono::seconds open);

    struct Running {
        std::int32_t Type = 0;
        std::int64_t LeftMilliseconds = 0;
    };
    // The store running now; Type 0 when none is.
    Running Now() const;

private:
    Clock clock_;
    TimePoint start_{};
    std::chrono::seconds period_{0};
    std::chrono::seconds open_{0};
    std::optional<Running> now_;
    TimePoint nowStart_{};
    std::chrono::seconds nowOpen_{0};
};

}  // namespace gameserver
