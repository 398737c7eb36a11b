#pragma once
// Machine 70, Davazidero: see slotdef/multi_grid/Rules_Davazidero.h; on the server the series keeps the peppers that
// landed on its playing grids during the free spins; after each spin the count picks (Rules_Davazidero::RowFor) the row
// of the free spin that follows, whose grids the spin plays as PlayParts::GridsPlayed. The room reply carries the count
// (pepper_count) so that a resumed series lays its grids out again.

#include <cstdint>
#include <vector>

#include "slotdef/multi_grid/Rules_Davazidero.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Davazidero final : public MachineRules {
public:
    using Rules = slotdef::Rules_Davazidero;

    MachineRules_Davazidero();

    // The peppers the series in `state` has collected in its free spins (0 outside them).
    static std::int32_t Peppers(const SeriesState& state);
    // The definition's pepper table, in written order.
    static std::vector<Rules::Row> Table(const MachineDefinition& definition);
    // The row the next spin of `state` plays (kept by the spin before it): the one for its peppers in free spins,
    // one grid without sticky reels outside them.
    static Rules::Row Kept(const SeriesState& state, bool inFree);
    // Every cell of the row's sticky reels turned into the definition's wild.
    static void LaySticky(const MachineDefinition& definition, const Rules::Row& row, Grid& window);

    void ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state, Grid& window, bool inFree,
                             SpinRandom& random) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
};

}  // namespace slotmaths
