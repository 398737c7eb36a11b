// Machine 45: machine 10 (MachineRules_ZuravadaDadide) on a definition and bundle of its own, the machine the
// broadcasts name 45.
// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_ZuravadaDadide();
MachineEntry MachineEntry_ZuravadaDadide45() { return MachineEntry::Variant(MachineEntry_ZuravadaDadide(), 45); }
}  // namespace slotmaths
