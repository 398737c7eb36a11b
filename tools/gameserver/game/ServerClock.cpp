/*
 * Gives the game a time that can be pushed forward but never back. Each reading adds the atomic
 * offset to the source's time, and MoveAhead raises that offset up to a fixed ceiling.
 */
#include "tools/gameserver/game/ServerClock.h"

#include <algorithm>

namespace gameserver {

ServerClock::ServerClock() : ServerClock([] { return std::chrono::system_clock::now(); }) {}

ServerClock::ServerClock(Source source) : source_(std::move(source)) {}

ServerClock::TimePoint ServerClock::Now() const {
    return source_() + std::chrono::duration_cast<std::chrono::system_clock::duration>(Ahead());
}

std::int64_t ServerClock::NowMillis() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Now().time_since_epoch()).count();
}

void ServerClock::MoveAhead(std::chrono::milliseconds by) {
    const std::int64_t most = std::chrono::duration_cast<std::chrono::milliseconds>(MostAhead).count();
    const std::int64_t step = std::clamp<std::int64_t>(by.count(), 0, most);
    std::int64_t ahead = aheadMillis_.load();
    // A failed exchange reloads `ahead`, so simultaneous moves add up instead of overwriting each
    // other. Both terms are at most `most`, so the sum cannot overflow.
    while (!aheadMillis_.compare_exchange_weak(ahead, std::min(most, ahead + step))) {
    }
}

}  // namespace gameserver
