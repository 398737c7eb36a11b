// Machine 9 (Christmas) plays its definition as it is: its entry among the server's machines holds no rules, only
// the band its return is certified in (its spins spread widely, so it certifies on a longer run).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Christmas() {
    return {.Code = 9, .Band = {.Spins = RtpBand::Spread}};
}
}  // namespace slotmaths
