#pragma once
// Machine 79, Rurozidu: see slotdef/cell_respin/Rules_Rurozidu.h; on the server the kept chips show on the window as
// chips, over what the reels drew, and open the hold-and-spin series (HoldAndSpin) of the re-spin grid. The special
// chips' absorbed coins are named in the replies as their bonus.
//
// The base grid's window shows the strips' chip 13 on every chip cell, but for the spin that opens a series (or
// collects a full grid), whose window shows the value chip each chip takes and whose sticky_list lists them by cell
// (0 for none). In a re-spin every free cell lands on its own position of the cell strip (Rules_Rurozidu::
// CellStrip, the one the client's cell reels scroll through), a plain symbol or the chip, which takes a value chip
// by weight; the held chips stay.
//
// Extension: the words of the kept chips first (their count, then records of RecordSize numbers: the bet, then
// one flag per cell), the series' own words after them. The spin reply lists the kept chips of its bet after the
// spin (ruroziduInfoMsg), the room reply every bet's.

#include <cstdint>
#include <string_view>
#include <vector>

#include "slotdef/cell_respin/Rules_Rurozidu.h"
#include "tools/gameserver/maths/features/HoldAndSpin.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Rurozidu final : public MachineRules {
public:
    using Shared = slotdef::Rules_Rurozidu;
    static constexpr std::size_t RecordSize = 1 + Shared::Cells;
    // The bets a player's extension keeps records of; a new bet beyond them takes the place of the oldest.
    static constexpr std::size_t MaxBetRecords = 32;

    // Reads the chip table (ids 15 to 32) from the definition's text; throws DefinitionError without it.
    explicit MachineRules_Rurozidu(std::string_view definitionText);

    const HoldAndSpin& HoldFeature() const { return feature_; }

    // The cells of the chips kept for `bet`, ascending; none for a bet without a record.
    static std::vector<std::int32_t> KeptChips(const SeriesState& state, std::int64_t bet);
    static void Keep(SeriesState& state, std::int64_t bet, const std::vector<std::int32_t>& cells);
    // The special chips' pay of a window of value chips at `bet`: each special chip the coins of every ordinary
    // chip.
    std::int64_t Absorption(const std::vector<std::int32_t>& cells, std::int64_t bet) const;
    // One special chip's value on such a window: the coins of its ordinary chips (Rules_Rurozidu::Absorbed).
    std::int64_t SpecialValue(const std::vector<std::int32_t>& cells, std::int64_t bet) const;

    void ShapeWindow(const MachineDefinition& definition, Grid& window, SeriesState& state,
                     bool inFree) const override;
    bool PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                    SpinOutcome& out) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;

private:
    HoldAndSpin feature_;
};

}  // namespace slotmaths
