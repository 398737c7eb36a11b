/*
 * Passes a free spin's window and its stops to the shared reel linking; base spins keep the window
 * as drawn.
 */
#include "tools/gameserver/maths/MachineRules_Zirivozud.h"

#include "slotdef/Rules_Zirivozud.h"

namespace slotmaths {

void MachineRules_Zirivozud::ResolveWindow(const MachineDefinition&, Grid& window, bool inFree, SpinRandom&) const {
    if (!inFree) return;
    slotdef::Rules_Zirivozud::FreeSpinReels().Link(window, &window.Stops);
}

}  // namespace slotmaths
