// The machine's rules are all in its header (MachineRules_Rurozeror.h); this is its entry among the server's machines.
#include "tools/gameserver/maths/progressive/MachineRules_Rurozeror.h"

#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Rurozeror() {
    return {
        .Code = slotdef::Rules_Rurozeror::Code,
        .Rules = Made<MachineRules_Rurozeror>,
        .Band = {.Spins = 4 * RtpBand::Spread},
        .Pools = PoolCommand::Of(slotdef::Rules_Rurozeror::JackpotPools, PoolReplies::Machine),
        // A broadcast's picture shows the borders' levels by cell.
        .Broadcast = [](const ProtoMessage::SpinResp& reply, std::int32_t, ProtoMessage::BroadcastMessage& message) {
            if (reply.sticky_list.size() != message.elements.size()) return;
            message.elements1.clear();
            for (const std::int32_t saved : reply.sticky_list)
                message.elements1.push_back(slotdef::Rules_Rurozeror::LevelOfSaved(saved));
        }};
}
}  // namespace slotmaths
