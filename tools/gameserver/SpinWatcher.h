#pragma once
// Told of every spin the machine side plays, so that the timed challenges can count it. Runs on the server's io
// thread once the spin's coins are settled, just before its answer: what the watcher pushes arrives before the
// answer (after it come only what the spin settles apart: jackpots paid one each after it, and the experience).

#include <cstdint>

#include "tools/gameserver/ZoneContext.h"

namespace gameserver {

class SpinWatcher {
public:
    virtual ~SpinWatcher() = default;
    // bet: the coins the spin was played at (a free spin: its series' bet); win: the coins it won.
    virtual void SpinPlayed(ZoneContext& zone, std::int64_t bet, std::int64_t win) = 0;
};

}  // namespace gameserver
