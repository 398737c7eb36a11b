// Machine 45, machine 10 on a definition and bundle of its own: see slotdef/classic/Rules_ZuravadaDadide.h
// (VariantCode).
// The machine's entry among the server's machines (MachineEntry.h).
#include "slotdef/classic/Rules_ZuravadaDadide.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_ZuravadaDadide();
MachineEntry MachineEntry_ZuravadaDadide45() {
    return MachineEntry::Variant(MachineEntry_ZuravadaDadide(), slotdef::Rules_ZuravadaDadide::VariantCode);
}
}  // namespace slotmaths
