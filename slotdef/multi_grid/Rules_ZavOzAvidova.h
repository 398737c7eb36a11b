#pragma once
// Machine 59, ZavOzAvidova (the four clovers): one to four grids of five reels of three rows, each with 25 pay lines,
// a wild (11) on reels 2 to 4 and the shamrock scatter (12). The server names, one spin ahead, how many grids the next
// spin plays (one record per grid, on the room reply and on every spin reply); a grid's record with the clover wild
// (13) as its first theme turns plain cells of its named reels into clover wilds, which pay as wilds and fly onto the
// grid before its reels stop while the strip's symbol stays under them, and names a premium second theme that the
// grid's reels show while they spin and at the stop (on no window). The clover wild is on no strip. Each grid
// pays its own lines; the spin pays the grids together once. Three, four or five scatters on a grid win 8, 12 or 20
// free spins. Pays are multiples of the line bet, scatter pays multiples of the whole bet. lumora-rtp prints its
// return to player.

#include <cstdint>

namespace slotdef {

struct Rules_ZavOzAvidova {
    static constexpr int Code = 59;
    // The clover wild: on no strip; a cell the server turns into it shows it flying in over the strip's symbol.
    static constexpr std::int32_t CloverWild = 13;
    // A spin plays one to MaxGrids grids.
    static constexpr std::int32_t MaxGrids = 4;
};

}  // namespace slotdef
