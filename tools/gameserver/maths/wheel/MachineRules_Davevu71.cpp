// Machine 71, Davevu II, machine 86 on a definition and bundle of its own: see slotdef/wheel/Rules_Davevu.h
// (VariantCode).
// The machine's entry among the server's machines (MachineEntry.h).
#include "slotdef/wheel/Rules_Davevu.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Davevu();
MachineEntry MachineEntry_Davevu71() {
    return MachineEntry::Variant(MachineEntry_Davevu(), slotdef::Rules_Davevu::VariantCode);
}
}  // namespace slotmaths
