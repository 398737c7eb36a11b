/*
 * Rewrites a free spin's window so that linked reels show one column, passing the window's own
 * stops along so that stops and symbols change together; a base spin's window is left as it was
 * drawn.
 */
#include "tools/gameserver/maths/freespin/MachineRules_Zirivozud.h"

#include "slotdef/freespin/Rules_Zirivozud.h"

namespace slotmaths {

void MachineRules_Zirivozud::ResolveWindow(const MachineDefinition&, Grid& window, bool inFree, SpinRandom&) const {
    if (!inFree) return;
    slotdef::Rules_Zirivozud::FreeSpinReels().Link(window, &window.Stops);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Zirivozud() {
    return {.Code = slotdef::Rules_Zirivozud::Code,
            .Rules = Made<MachineRules_Zirivozud>,
            .Band = {.Spins = 4 * RtpBand::Spread}};
}
}  // namespace slotmaths
