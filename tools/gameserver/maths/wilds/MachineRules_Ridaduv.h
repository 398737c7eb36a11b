#pragma once
// Machine 22, Ridaduv: see slotdef/wilds/Rules_Ridaduv.h; on the server the re-spins are played by the machine's rules
// (PlayReSpin) and the series' coins carried to its free spins (AfterSpin). The held cells live in the series' stored
// extension (one symbol id per window cell, 0 for a free one, then the opening spin's win), so that a restart resumes
// the series; the room reply of a player in a series lists them (sticky_list) with the re-spins left.

#include <array>
#include <optional>

#include "slotdef/wilds/Rules_Ridaduv.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Ridaduv final : public MachineRules {
public:
    using Held = std::array<std::int32_t, slotdef::Rules_Ridaduv::Cells>;

    // The held symbol a window cell's id leaves on its cell: symbol 1 as itself, a wild or wild-scatter as the
    // wild; none for any other.
    static std::optional<std::int32_t> HoldsAs(const MachineDefinition& definition, std::int32_t id);
    // The cells a stored series holds; none when the extension holds no series of this machine.
    static std::optional<Held> HeldCells(const SeriesState& state);
    // The win of the spin that opened the stored series; 0 for a series stored without it.
    static std::int64_t OpeningWin(const SeriesState& state);

    bool PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                    SpinOutcome& out) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
};

}  // namespace slotmaths
