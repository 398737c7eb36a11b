// Machine 7, Dozoziz: see slotdef/classic/Rules_Dozoziz.h; its entry among the server's machines holds no rules,
// only the band its return is certified in (its spins spread widely, so it certifies on a longer run).
#include "slotdef/classic/Rules_Dozoziz.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Dozoziz() {
    return {.Code = slotdef::Rules_Dozoziz::Code, .Band = {.Spins = RtpBand::Spread}};
}
}  // namespace slotmaths
