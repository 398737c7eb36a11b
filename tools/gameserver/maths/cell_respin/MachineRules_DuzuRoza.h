#pragma once
// Machine 82, DuzuRoza: see slotdef/cell_respin/Rules_DuzuRoza.h; on the server a hold-and-spin machine
// (HoldAndSpinRules) whose replies list the pools typed grand 0 to mini 3 (slotdef::ChipJackpotTypes); free-spin chips
// open series too. The tall wilds kept through free spins are DuzuRozaWilds, the collection ladder DuzuRozaLadderState.

#include "slotdef/cell_respin/Rules_DuzuRoza.h"
#include "tools/gameserver/maths/features/HoldAndSpinRules.h"

namespace slotmaths {

struct HoldAndSpin_DuzuRoza {
    using Shared = slotdef::Rules_DuzuRoza;
    static constexpr int Code = slotdef::Rules_DuzuRoza::Code;
    static constexpr const char* PoolCommand = slotdef::Rules_DuzuRoza::JackpotPools.Command;

    static HoldAndSpin::Settings Settings();
    static HoldAndSpinRules::Parameters Parameters();
};

}  // namespace slotmaths
