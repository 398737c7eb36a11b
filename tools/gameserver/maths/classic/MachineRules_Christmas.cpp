// Machine 9, Christmas: see slotdef/classic/Rules_Christmas.h; its entry among the server's machines holds no rules,
// only the band its return is certified in (its spins spread widely, so it certifies on a longer run).
#include "slotdef/classic/Rules_Christmas.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Christmas() {
    return {.Code = slotdef::Rules_Christmas::Code, .Band = {.Spins = RtpBand::Spread}};
}
}  // namespace slotmaths
