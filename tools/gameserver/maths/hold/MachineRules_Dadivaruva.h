#pragma once
// Machine 38, Dadivaruva: see slotdef/hold/Rules_Dadivaruva.h; on the server the column's cover is HoldAndSpinWindow's
// and the linked series HoldAndSpinRules'. Replies list every cell's multiplier (chip_mutiplier); the room reply of a
// player in a series lists the held chips (sticky_list) and their multipliers. Free spins are the definition's; their
// total counts their own wins alone.

#include "slotdef/hold/Rules_Dadivaruva.h"
#include "tools/gameserver/maths/features/HoldAndSpinRules.h"

namespace slotmaths {

struct HoldAndSpin_Dadivaruva {
    using Shared = slotdef::Rules_Dadivaruva;

    static HoldAndSpin::Settings Settings();
    static HoldAndSpinRules::Parameters Parameters();

    // Every reel whose window shows the column shows it on all its rows.
    static void SlideColumns(Grid& window) { HoldAndSpinWindow::SlideColumns(Shared::Column, window); }
};

}  // namespace slotmaths
