#pragma once
// Machine 36, Ridazizu: see slotdef/wilds/Rules_Ridazizu.h; on the server the reply lists the pays before the
// multiplier and the coins carry it (Multiply).
//
// The ladder: the trigger's reply and the series count the starting rung's spins, and until the player collects, the
// series' extension keeps the rung and the series' feature mode names it. "markFeature" with true gambles for the next
// rung, drawn on the rung's wheel: a win moves the series to the next rung's spins, the top rung collecting at once; a
// loss ends the series without a free spin. With false it collects the rung: the room reply's feature mode becomes -1
// and the free spins are played. A spin played while the ladder is open plays the rung it stands on.
//
// The sticky wilds are the series' own sticky cells (SeriesState::Sticky with the ids in the extension). The room reply
// of a player in collected free spins lists the 15 cells' sticky wilds (0 for none, cell numbered from the top left,
// row by row). For the return, the simulated player gambles or collects at random.

#include <cstdint>

#include "slotdef/wilds/Rules_Ridazizu.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Ridazizu final : public MachineRules {
public:
    using Shared = slotdef::Rules_Ridazizu;
    static constexpr const char* LadderCommand = slotdef::Rules_Ridazizu::Feature.Command;
    // The extension: the open ladder's level plus 1 (0 when none is open), then the wild id of each cell (0 none).
    static constexpr std::size_t ExtensionSize = 1 + Shared::Cells;

    // The level of the ladder open in `state`, or -1.
    static std::int32_t LadderLevel(const SeriesState& state);
    // A gamble on the open ladder, moving `state` on: true for a win. Throws FeatureRefused without an open ladder.
    static bool Gamble(SeriesState& state, SpinRandom& random);
    // Collects the open ladder's rung. Throws FeatureRefused without an open ladder.
    static void Collect(SeriesState& state);
    // The wild id held on `cell` in `state`; 0 for none.
    static std::int32_t StickyWildAt(const SeriesState& state, int cell);
    // 1 plus the values of the sticky wilds of `state`.
    static std::int64_t StickyMultiplier(const SeriesState& state);

    bool OwnStickyCells() const override { return true; }
    void StartStickyCells(const MachineDefinition& definition, const Grid& window, SeriesState& state) const override;
    bool PlaceStickyCells(const MachineDefinition& definition, Grid& window, SeriesState& state,
                          SpinRandom& random) const override;
    void Multiply(const MachineDefinition& definition, const Grid& window, const SeriesState& state, bool inFree,
                  const Evaluation& pays, std::int64_t& units, std::int64_t& scatterPay) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    using MachineRules::AwardedFeatureMode;
    std::int32_t AwardedFeatureMode(const MachineDefinition& definition, const Grid& window) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
    std::vector<std::string> FeatureCommands() const override { return {LadderCommand}; }
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
    std::int64_t SimulateFeatureGame(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                     ChipJackpots& pools) const override;
};

}  // namespace slotmaths
