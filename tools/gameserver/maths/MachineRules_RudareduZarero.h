#pragma once
// Machine 67, RudareduZarero, on the server: a hold-and-spin line machine (HoldAndSpinRules) whose re-spins clear
// rows (slotdef::Rules_RudareduZarero). The strips' chip placeholder 11 shows a chip drawn by weight from the chip
// table of the definition's ids 13 to 28 (its first weights on the spins, its second in the re-spins); 25 to 28 pay
// the mini, minor, major and grand pools of "eggJackpot" in proportion to the bet (the replies list them grand 0 to
// mini 3, slotdef::ChipJackpotTypes), the others their multiplier x the bet cut to whole coins. A spin that shows
// six chips or more opens three re-spins; the held chips fall down their reels, every full row pays its chips and
// clears, and a new chip sets the re-spins back to three. The chips still held when they run out pay nothing. The
// rows the opening window clears pay with the opening spin. Three scatters or more win free spins, played after the
// re-spins of a spin that wins both; the free spins' chips open series too.

#include <cstdint>

#include "tools/gameserver/maths/HoldAndSpinRules.h"

namespace slotmaths {

struct HoldAndSpin_RudareduZarero {
    static constexpr int Code = 67;
    static constexpr int Tiers = 4;
    static constexpr int Cells = 15;

    static HoldAndSpin::Settings Settings();
    static HoldAndSpinRules::Parameters Parameters();
};

}  // namespace slotmaths
