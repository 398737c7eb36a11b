#pragma once
// Told of every spin the machine side plays, so that the timed challenges and the player's statistics can count
// it. Runs on the server's io thread once the spin's coins are settled, just before its answer: what the watcher
// pushes arrives before the answer (after it come only what the spin settles apart: jackpots paid one each after
// it, and the experience).

#include <cstdint>

#include "tools/gameserver/game/ZoneContext.h"

namespace gameserver {

class SpinWatcher {
public:
    struct Spin {
        // The coins the spin was played at (a free spin: its series' bet), and the coins it won.
        std::int64_t Bet = 0;
        std::int64_t Win = 0;
        // The machine the player entered; 0 for none.
        int MachineId = 0;
        // Paid with the bet; false for a spin of a series.
        bool Paid = true;
    };

    virtual ~SpinWatcher() = default;
    virtual void SpinPlayed(ZoneContext& zone, const Spin& spin) = 0;
};

}  // namespace gameserver
