#pragma once
// Machine 68, Riduviza: see slotdef/hold/Rules_Riduviza.h; on the server a hold-and-spin line machine
// (HoldAndSpinRules) with the series' level rule. The reply names the level the series plays at after the spin
// (feature_mode), the room reply that of a stored series; the random symbol's pick is the reply's rand_element. The
// free spins' total counts their wins alone.

#include <cstdint>

#include "slotdef/hold/Rules_Riduviza.h"
#include "tools/gameserver/maths/features/HoldAndSpinRules.h"

namespace slotmaths {

struct HoldAndSpin_Riduviza {
    static constexpr int Code = slotdef::Rules_Riduviza::Code;
    static constexpr std::int32_t GiftChip = slotdef::Rules_Riduviza::GiftChip;
    static constexpr std::int32_t FirstChip = slotdef::Rules_Riduviza::FirstChip;
    static constexpr std::int32_t LastChip = slotdef::Rules_Riduviza::LastChip;
    // The random symbol, shown as one of the ordinary symbols 1 to 9 on each window.
    static constexpr std::int32_t RandomSymbol = slotdef::Rules_Riduviza::RandomSymbol;
    static constexpr int Cells = 15;

    static HoldAndSpin::Settings Settings();
    static HoldAndSpinRules::Parameters Parameters();
};

}  // namespace slotmaths
