#pragma once
// Machine 60, Vivuve, on the server: a hold-and-spin line machine (HoldAndSpinRules). The strips' chip blank 12
// shows a chip drawn by weight from the chip table of the definition's ids 13 to 28 (13 to 25 worth their
// multiplier x the bet, 26, 27 and 28 the mini, minor and major pools). A spin that shows six chips or more opens
// three re-spins in which the chips hold; a new chip sets the re-spins back to three; the series ends with no
// re-spin left or a full grid, which pays the grand pool besides. The pools are those of the pool command
// "vivuveJackpot", paid in proportion to the bet over the first bet step (the room reply lists no pool record), and
// the replies list their jackpots typed grand 0 to mini 3 (slotdef::ChipJackpotTypes). The series' held chips are
// kept in the stored state with the re-spins left, and the room reply of a player in a series lists them by cell
// (sticky_list, 0 an empty cell).
// Three scatters or more win free spins; a spin that wins both plays its re-spins first, and the free spins'
// chips open series too. In free spins every chip of the middle row pays at once (a jackpot chip its pool, listed
// with its cell), before the series it may open. The free spins' total counts their own wins alone.

#include <cstdint>

#include "slotdef/Rules_Vivuve.h"
#include "tools/gameserver/maths/HoldAndSpinRules.h"

namespace slotmaths {

struct HoldAndSpin_Vivuve {
    static constexpr int Code = 60;
    static constexpr std::int32_t FirstChip = 13;
    static constexpr std::int32_t LastChip = 28;
    static constexpr int Tiers = 4;
    // Its window: 5 reels of 3 rows.
    static constexpr int Cells = 15;
    static constexpr const char* PoolCommand = slotdef::Rules_Vivuve::JackpotPools.Command;

    static HoldAndSpin::Settings Settings();
    static HoldAndSpinRules::Parameters Parameters();
};

}  // namespace slotmaths
