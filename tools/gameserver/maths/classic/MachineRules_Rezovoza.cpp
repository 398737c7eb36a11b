/*
 * Records which window cells hold the sticky scatter when a series starts, as cell indices in
 * ascending order in the series state.
 */
#include "tools/gameserver/maths/classic/MachineRules_Rezovoza.h"

namespace slotmaths {

void MachineRules_Rezovoza::StartStickyCells(const MachineDefinition&, const Grid& window, SeriesState& state) const {
    // Cleared first, so cells held from an earlier series do not carry over into this one.
    state.Sticky.clear();
    for (int cell = 0; cell < window.CellCount(); ++cell) {
        if (window.Cells[static_cast<std::size_t>(cell)] == StickyScatter) state.Sticky.push_back(cell);
    }
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Rezovoza() {
    return {.Code = slotdef::Rules_Rezovoza::Code, .Rules = Made<MachineRules_Rezovoza>};
}
}  // namespace slotmaths
