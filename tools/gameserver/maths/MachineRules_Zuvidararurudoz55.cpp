// Machine 55: machine 19 (MachineRules_Zuvidararurudoz) on a definition and bundle of its own, the machine the
// broadcasts name 55.
// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Zuvidararurudoz();
MachineEntry MachineEntry_Zuvidararurudoz55() { return MachineEntry::Variant(MachineEntry_Zuvidararurudoz(), 55); }
}  // namespace slotmaths
