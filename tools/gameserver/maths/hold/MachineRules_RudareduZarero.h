#pragma once
// Machine 67, RudareduZarero: see slotdef/hold/Rules_RudareduZarero.h; on the server a hold-and-spin line machine
// (HoldAndSpinRules) whose re-spins clear rows; the replies list the jackpots grand 0 to mini 3
// (slotdef::ChipJackpotTypes).

#include <cstdint>

#include "slotdef/hold/Rules_RudareduZarero.h"
#include "tools/gameserver/maths/features/HoldAndSpinRules.h"

namespace slotmaths {

struct HoldAndSpin_RudareduZarero {
    static constexpr int Code = slotdef::Rules_RudareduZarero::Code;
    static constexpr int Tiers = 4;
    static constexpr int Cells = 15;

    static HoldAndSpin::Settings Settings();
    static HoldAndSpinRules::Parameters Parameters();
};

}  // namespace slotmaths
