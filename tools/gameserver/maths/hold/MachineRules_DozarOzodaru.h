#pragma once
// Machine 34, DozarOzodaru: see slotdef/hold/Rules_DozarOzodaru.h; on the server Zoredi's hold-and-spin line machine
// (HoldAndSpinRules) with its own chip table and free spins, whose giant reel HoldAndSpinWindow plays as the client
// shows it; the window pays as it stands. The pools, the room's jackpot record and the held chips of a series are
// Zoredi's; the free spins' total opens with the triggering spin's win.

#include <cstdint>

#include "slotdef/hold/Rules_DozarOzodaru.h"
#include "tools/gameserver/maths/features/HoldAndSpinRules.h"

namespace slotmaths {

struct HoldAndSpin_DozarOzodaru {
    static constexpr int Code = slotdef::Rules_DozarOzodaru::Code;
    static constexpr std::int32_t FirstChip = slotdef::Rules_DozarOzodaru::FirstChip;
    static constexpr std::int32_t LastChip = slotdef::Rules_DozarOzodaru::LastChip;
    static constexpr int Tiers = 4;
    // Its window: 5 reels of 3 rows; reels 1 to 3 make the giant reel of the free spins.
    static constexpr int Cells = 15;
    static constexpr int GiantReel = 1;
    static constexpr int GiantReels = 3;

    // Zoredi's: six chips open three re-spins, a full grid pays the grand pool.
    static HoldAndSpin::Settings Settings();
    static HoldAndSpinRules::Parameters Parameters();
};

}  // namespace slotmaths
