#pragma once
// Machine 34, DozarOzodaru, on the server: Zoredi's hold-and-spin line machine (HoldAndSpinRules) with a chip table
// of ids 16 to 33 (16 to 25 and 29 to 33 worth their multiplier x the bet, 26, 27 and 28 the mini, minor and major
// pools; a full grid pays the grand pool besides), whose chips carry a second draw weight, and with free spins.
// In free spins reels 1 to 3 turn as one giant reel (HoldAndSpinWindow): the symbol reel 1 shows in its bottom row
// covers all nine cells of reels 1 to 3, as the client shows it, and the window pays as it stands; a generic chip
// there is drawn by the second weights, the same chip on every covered cell. The pools, the room's jackpot record
// and the held chips of a series are Zoredi's; the free spins' total opens with the triggering spin's win.

#include <cstdint>

#include "tools/gameserver/maths/HoldAndSpinRules.h"

namespace slotmaths {

struct HoldAndSpin_DozarOzodaru {
    static constexpr int Code = 34;
    static constexpr std::int32_t FirstChip = 16;
    static constexpr std::int32_t LastChip = 33;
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
