/*
 * Works out from the clock alone, without a timer, which time-limited store is open: one opened by
 * StartNow is looked at first, then the place of the present moment in the repeating period.
 */
#include "tools/gameserver/game/SlotsGameStoreSchedule.h"

#include <algorithm>
#include <iterator>

namespace gameserver {

namespace {

std::int64_t MillisecondsOf(std::chrono::system_clock::duration duration) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

}  // namespace

void SlotsGameStoreSchedule::Every(std::chrono::seconds period, std::chrono::seconds open) {
    start_ = clock_();
    period_ = period;
    open_ = std::min(open, period);
}

bool SlotsGameStoreSchedule::StartNow(std::int32_t type, std::chrono::seconds open) {
    if (type != Feature && type != Wheel && type != Festival) return false;
    now_ = Running{type, 0};
    nowStart_ = clock_();
    nowOpen_ = open;
    return true;
}

SlotsGameStoreSchedule::Running SlotsGameStoreSchedule::Now() const {
    const auto now = clock_();
    if (now_ && now - nowStart_ < nowOpen_) return Running{now_->Type, MillisecondsOf(nowStart_ + nowOpen_ - now)};
    if (period_.count() <= 0 || open_.count() <= 0) return {};
    const auto since = now - start_;
    const auto periods = since / period_;
    const auto into = since - periods * period_;
    if (into >= open_) return {};
    // The number of whole periods passed picks the kind: with a period of 4 hours and an open time
    // of 1, 8 hours 15 minutes after the start give 2 periods, so Festival with 2,700,000 ms left.
    constexpr std::int32_t kTurns[] = {Feature, Wheel, Festival};
    return Running{kTurns[static_cast<std::size_t>(periods) % std::size(kTurns)], MillisecondsOf(open_ - into)};
}

}  // namespace gameserver
