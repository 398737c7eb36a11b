#pragma once
// Machine 46, Duzezare: see slotdef/hold/Rules_Duzezare.h; on the server a hold-and-spin ways machine
// (HoldAndSpinRules) whose wheels are HoldAndSpinWheels, answered by "duzEzareFeature". The replies list their jackpots
// typed grand 0 to mini 3.

#include <cstdint>

#include "tools/gameserver/maths/features/HoldAndSpinRules.h"

namespace slotmaths {

struct HoldAndSpin_Duzezare {
    static HoldAndSpin::Settings Settings();
    static HoldAndSpinRules::Parameters Parameters();
};

}  // namespace slotmaths
