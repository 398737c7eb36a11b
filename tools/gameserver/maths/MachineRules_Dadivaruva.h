#pragma once
// Machine 38, Dadivaruva, on the server (slotdef::Rules_Dadivaruva): a 243-ways machine whose wild 11 stands three
// cells tall on the strips; a column that shows in a reel's window of a paid or free spin covers the whole reel
// before the window pays (HoldAndSpinWindow). The strips' generic chip 12 shows a chip drawn by weight from the
// definition's chips 16 to 29. The hold-and-spin feature (HoldAndSpinRules) plays with linked chips: three chips or
// more in a row open three re-spins holding that row's chips, gathered onto neighbouring reels and linked; a
// re-spin whose linked group grows sets the re-spins back to three and raises the cell multipliers of the chips
// linked before, up to x5 (only a paid spin opens a series; the free spins' chips hold nothing). The series ends
// with no re-spin left or a full grid; the linked chips pay, the jackpot chips 26 to 29 their value and the pools of
// "dadivaruvaJackpot" (mini to grand) besides, each the pool reported times the whole first bet steps of the bet. Replies list every cell's multiplier (chip_mutiplier); the room reply
// of a player in a series lists the held chips (sticky_list) and their multipliers. Free spins are the
// definition's; their total counts their own wins alone.

#include "slotdef/Rules_Dadivaruva.h"
#include "tools/gameserver/maths/HoldAndSpinRules.h"

namespace slotmaths {

struct HoldAndSpin_Dadivaruva {
    using Shared = slotdef::Rules_Dadivaruva;

    static HoldAndSpin::Settings Settings();
    static HoldAndSpinRules::Parameters Parameters();

    // Every reel whose window shows the column shows it on all its rows.
    static void SlideColumns(Grid& window) { HoldAndSpinWindow::SlideColumns(Shared::Column, window); }
};

}  // namespace slotmaths
