// Machine 45: machine 10's rules (MachineRules_ZuravadaDadide) on its own definition, the machine the broadcasts
// name 45.
#include "tools/gameserver/maths/MachineRules_ZuravadaDadide.h"

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_ZuravadaDadide45() {
    return {.Code = 45, .Rules = Made<MachineRules_ZuravadaDadide>};
}
}  // namespace slotmaths
