#pragma once
// Machine 82, DuzuRoza, on the server (slotdef::Rules_DuzuRoza): five reels of three rows paying 243 ways, whose
// strips' chip 13 shows a chip drawn by weight from the definition's chips 15 to 25: 15 to 22 worth their
// multiplier times the bet, 23 to 25 the grand, major and minor pools of "zivudirJackpot". A spin that shows six
// chips or more opens three re-spins on the cell grid in which the chips hold; a new chip sets the re-spins back to
// three; the series ends with no re-spin left or a full grid, whose chips pay and the mini pool besides. The
// replies list the pools typed grand 0 to mini 3 (slotdef::ChipJackpotTypes). Three scatters or more win free
// spins, whose chips open series too; on reels 1 to 3 the wild lies as runs of three, and a free spin that shows
// one there plays its reel all wild for the rest of the free spins (DuzuRozaWilds). The chips a paid spin shows
// fill the collection ladder (DuzuRozaLadderState), whose reached level the player plays as super spins
// ("zivudirFeature") or goes on from.

#include "slotdef/Rules_DuzuRoza.h"
#include "tools/gameserver/maths/HoldAndSpinRules.h"

namespace slotmaths {

struct HoldAndSpin_DuzuRoza {
    using Shared = slotdef::Rules_DuzuRoza;
    static constexpr int Code = 82;
    static constexpr const char* PoolCommand = slotdef::Rules_DuzuRoza::JackpotPools.Command;

    static HoldAndSpin::Settings Settings();
    static HoldAndSpinRules::Parameters Parameters();
};

}  // namespace slotmaths
