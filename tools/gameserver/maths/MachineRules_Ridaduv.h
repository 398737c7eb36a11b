#pragma once
// Machine 22, Ridaduv, on the server: a 5 x 4 line machine with sticky re-spins (slotdef::Rules_Ridaduv). A base
// spin that shows six symbols 1 and wilds or more opens three re-spins: those cells hold, and each re-spin draws
// the other cells from the normal strips, pays its lines with the held cells in place and holds the symbols 1 and
// wilds that land on free cells. The series ends when its re-spins are used up or when all 20 cells hold; a spin
// that opens the series on a full grid ends it at once (the reply still names the three re-spins it won, and the
// client ends them before the first). A new held cell gives no re-spin back. Scatters landing in a re-spin win
// free spins, which start once the re-spins are over; free spins open no re-spins of their own. Free spins won
// with the opening spin or in a re-spin open their total with the series' coins (the opening spin's win and every
// re-spin's), which the client has counted on its bottom bar by the time they start.
//
// The held cells live in the series' stored extension (one symbol id per window cell, 0 for a free one, then the
// opening spin's win), so that a restart resumes the series; the room reply of a player in a series lists them
// (sticky_list) with the re-spins left.

#include <array>
#include <optional>

#include "slotdef/Rules_Ridaduv.h"
#include "tools/gameserver/maths/MachineRules.h"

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
