// The machine's rules are all in its header (MachineRules_Rurozeror.h); this is its entry among the server's machines.
#include "tools/gameserver/maths/MachineRules_Rurozeror.h"

#include "tools/gameserver/maths/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Rurozeror() {
    return {.Code = 74,
            .Rules = Made<MachineRules_Rurozeror>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = {"zoveDovoJackpot", 4, PoolReplies::Machine}};
}
}  // namespace slotmaths
