// Machine 55, machine 19 on a definition and bundle of its own: see slotdef/pick/Rules_Zuvidararurudoz.h (VariantCode).
// The machine's entry among the server's machines (MachineEntry.h).
#include "slotdef/pick/Rules_Zuvidararurudoz.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Zuvidararurudoz();
MachineEntry MachineEntry_Zuvidararurudoz55() {
    return MachineEntry::Variant(MachineEntry_Zuvidararurudoz(), slotdef::Rules_Zuvidararurudoz::VariantCode);
}
}  // namespace slotmaths
