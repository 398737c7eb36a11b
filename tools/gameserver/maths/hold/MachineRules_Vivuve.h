#pragma once
// Machine 60, Vivuve: see slotdef/hold/Rules_Vivuve.h; on the server a hold-and-spin line machine (HoldAndSpinRules)
// whose pools are those of the pool command "vivuveJackpot" (the room reply lists no pool record). The series' held
// chips are kept in the stored state with the re-spins left, and the room reply of a player in a series lists them by
// cell (sticky_list, 0 an empty cell). A spin that wins both re-spins and free spins plays its re-spins first, and the
// free spins' chips open series too; a middle-row jackpot is listed with its cell. The free spins' total opens with
// the triggering spin's win, or at 0 after the re-spins won with them (their series showed that win), and then counts
// their own wins.

#include <cstdint>

#include "slotdef/hold/Rules_Vivuve.h"
#include "tools/gameserver/maths/features/HoldAndSpinRules.h"

namespace slotmaths {

struct HoldAndSpin_Vivuve {
    static constexpr int Code = slotdef::Rules_Vivuve::Code;
    static constexpr std::int32_t FirstChip = slotdef::Rules_Vivuve::FirstChip;
    static constexpr std::int32_t LastChip = slotdef::Rules_Vivuve::LastChip;
    static constexpr int Tiers = 4;
    // Its window: 5 reels of 3 rows.
    static constexpr int Cells = 15;
    static constexpr const char* PoolCommand = slotdef::Rules_Vivuve::JackpotPools.Command;

    static HoldAndSpin::Settings Settings();
    static HoldAndSpinRules::Parameters Parameters();
};

}  // namespace slotmaths
