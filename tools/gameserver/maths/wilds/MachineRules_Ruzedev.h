#pragma once
// Machine 72, Ruzedev: see slotdef/wilds/Rules_Ruzedev.h; on the server the wild reels are resolved with the window
// (ResolveWindow), and in free spins the series' sticky list (SeriesState::Sticky, reel indexes on this machine) holds
// them, from the spin that won the free spins on; the room reply of a player in free spins lists them. The definition's
// tall reels must hold the wild only as runs of five, apart by at least five other symbols, so that a window and the
// symbol above it never show parts of two runs: the rules check it as they are made.

#include <string_view>

#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Ruzedev final : public MachineRules {
public:
    // Checks the tall reels' strips (normal and free-spin) of the definition's text; throws DefinitionError.
    explicit MachineRules_Ruzedev(std::string_view definitionText);

    void ResolveWindow(const MachineDefinition& definition, Grid& window, SpinRandom& random) const override;
    bool OwnStickyCells() const override { return true; }
    void StartStickyCells(const MachineDefinition& definition, const Grid& window, SeriesState& state) const override;
    bool PlaceStickyCells(const MachineDefinition& definition, Grid& window, SeriesState& state,
                          SpinRandom& random) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, ChipJackpots& pools,
                   SpinOutcome& out) const override;
};

}  // namespace slotmaths
