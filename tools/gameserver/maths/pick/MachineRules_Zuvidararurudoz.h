#pragma once
// Machine 19, Zuvidararurudoz: see slotdef/pick/Rules_Zuvidararurudoz.h; on the server: the free spins' marks, one cell
// of the plain symbols in MarkOdds, the mark's symbol drawn evenly (the reply lists them as wild_multipliers: the
// mark's symbol and the cell), and the jackpot pick game of the pick machines (PickMachineRules) with
// "blessingJackpotSelect", on the pick game's default settings. The room reply carries the weights the client decorates
// spinning cells with (sticky_list: marks 1 to 5, then a plain cell).

#include <vector>

#include "slotdef/pick/Rules_Zuvidararurudoz.h"
#include "tools/gameserver/maths/features/PickMachineRules.h"

namespace slotmaths {

class MachineRules_Zuvidararurudoz final : public PickMachineRules {
public:
    static constexpr std::uint32_t PickOdds = 800;
    static constexpr std::uint32_t MarkOdds = 6;
    static constexpr const char* PickCommand = slotdef::Rules_Zuvidararurudoz::JackpotSelect.Command;
    static constexpr const char* PoolCommand = slotdef::Rules_Zuvidararurudoz::JackpotPools.Command;
    // The decoration weights of marks 1 to 5 and of a plain cell.
    static const std::vector<std::int32_t>& DecorationWeights();

    MachineRules_Zuvidararurudoz();

    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
    // Its definition's sticky flag is the client's layer for the marks: no wild is held through free spins.
    bool OwnStickyCells() const override { return true; }

private:
    static void MarkCells(const MachineDefinition& definition, SpinRandom& random, SpinOutcome& out);
    static void ScatterTally(const MachineDefinition& definition, bool inFree, SpinOutcome& out);
};

}  // namespace slotmaths
