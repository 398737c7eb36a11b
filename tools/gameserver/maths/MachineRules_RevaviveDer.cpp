// The machine's rules are all in its header (MachineRules_RevaviveDer.h); this is its entry among the server's machines.
#include "tools/gameserver/maths/MachineRules_RevaviveDer.h"

#include "tools/gameserver/maths/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_RevaviveDer() {
    return {.Code = 48,
            .Rules = Made<MachineRules_RevaviveDer>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = {"hatJackpot", 4, PoolReplies::Plain<ProtoMessage::HatJackpot>}};
}
}  // namespace slotmaths
