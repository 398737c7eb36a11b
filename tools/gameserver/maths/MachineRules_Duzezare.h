#pragma once
// Machine 46, Duzezare, on the server (slotdef::Rules_Duzezare): a hold-and-spin ways machine of 5 reels by 4 rows
// (HoldAndSpinRules). The strips' chip blank 12 shows a chip drawn by weight from the chip table of the
// definition's ids 14 to 32 (14 to 27 worth their multiplier x the bet; 29 and 30 the mini and minor pools of
// "duzEzareJackpot", paid in proportion to the bet over the first bet step; 31 and 32, the major and grand chips,
// worth their table multiplier x the bet on a board, their pools paid by the all-chips wheel alone). Six chips or more open three
// re-spins in which the chips hold; a new chip sets the re-spins back to three; the series ends with no re-spin
// left or a full grid. The replies list their jackpots typed grand 0 to mini 3. Three scatters or more win free
// spins, whose chips open series too. A series that opens holding the unknown chip 28 opens with its wheel, which
// turns every unknown chip into a value chip; a full grid's collection pays 2, 3 or 5 times as its wheel lands
// (HoldAndSpinWheels, answered by "duzEzareFeature").

#include <cstdint>

#include "tools/gameserver/maths/HoldAndSpinRules.h"

namespace slotmaths {

struct HoldAndSpin_Duzezare {
    static HoldAndSpin::Settings Settings();
    static HoldAndSpinRules::Parameters Parameters();
};

}  // namespace slotmaths
