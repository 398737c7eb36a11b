// The machine's rules are all in its header (MachineRules_RevaviveDer.h); this is its entry among the server's
// machines.
#include "tools/gameserver/maths/progressive/MachineRules_RevaviveDer.h"

#include "tools/gameserver/maths/engine/MachineEntry.h"
#include "tools/gameserver/maths/engine/SeriesState.h"

namespace slotmaths {
MachineEntry MachineEntry_RevaviveDer() {
    return {.Code = slotdef::Rules_RevaviveDer::Code,
            .Rules = Made<MachineRules_RevaviveDer>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools =
                PoolCommand::Of(slotdef::Rules_RevaviveDer::JackpotPools, PoolReplies::Plain<ProtoMessage::HatJackpot>),
            // The picture's valued scatters (params[7]): the cells, row by row from the top, whose scatter landed
            // on a full border in a spin that raises borders, joined by ",".
            .SeriesBroadcast = [](const MachineEntry::SeriesSpin& spin, ProtoMessage::BroadcastMessage& message) {
                using Shared = MachineRules_RevaviveDer::Shared;
                const auto& reply = spin.Reply;
                const bool raises = spin.Before.FreeLeft > 0 || reply.free_spin_num > 0;
                if (!raises || reply.element.size() != static_cast<std::size_t>(Shared::Cells)) return;
                const auto levels = MachineRules_RevaviveDer::Levels(spin.Before);
                std::string cells;
                for (std::size_t cell = 0; cell < levels.size(); ++cell) {
                    if (reply.element[cell] != Shared::ScatterSymbol || levels[cell] < Shared::MaxLevel) continue;
                    cells += (cells.empty() ? "" : ",") + std::to_string(cell);
                }
                if (!cells.empty()) MachineEntry::SetParam(message, 7, std::move(cells));
            }};
}
}  // namespace slotmaths
