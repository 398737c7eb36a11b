// Machine 71, Davevu II: see slotdef/wheel/Rules_Davevu.h; machine 86 (MachineRules_Davevu) on a definition and bundle of
// its own, the machine the broadcasts name 71.
// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Davevu();
MachineEntry MachineEntry_Davevu71() { return MachineEntry::Variant(MachineEntry_Davevu(), 71); }
}  // namespace slotmaths
