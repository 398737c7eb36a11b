/*
 * Raises the pays of an evaluated spin by a wild factor and a free-spin factor. Line wins are
 * treated one at a time, since the exempt symbol and the presence of a wild differ from win to
 * win, while the scatter pay takes the free-spin factor as a whole.
 */
#include "tools/gameserver/maths/classic/MachineRules_Raviveror.h"

namespace slotmaths {
namespace {

// True when a counted cell of the line win (its first Count reels) is a wild (type 1 or 12).
bool HoldsWild(const MachineDefinition& definition, const Grid& window, const Evaluation::LineWin& win) {
    // A win without a valid line index has no rows to look up, so it counts as holding no wild.
    if (win.Line < 0 || static_cast<std::size_t>(win.Line) >= definition.Lines.size()) return false;
    const auto& rows = definition.Lines[static_cast<std::size_t>(win.Line)];
    for (int reel = 0; reel < win.Count && reel < window.Reels && static_cast<std::size_t>(reel) < rows.size();
         ++reel) {
        const std::int32_t type = definition.TypeOf(window.At(reel, rows[static_cast<std::size_t>(reel)]));
        if (type == Wild || type == WildScatter) return true;
    }
    return false;
}

}  // namespace

void MachineRules_Raviveror::Multiply(const MachineDefinition& definition, const Grid& window, const SeriesState& state,
                                      bool inFree, const Evaluation& pays, std::int64_t& units,
                                      std::int64_t& scatterPay) const {
    for (const auto& win : pays.Lines) {
        // The free-spin factor is withheld only at exactly ExemptCount; the wild factor is
        // withheld from this symbol at any count.
        const bool exempt = win.Symbol == ExemptSymbolId && win.Count == ExemptCount;
        const std::int64_t free = inFree && !exempt ? FreeSpinMultiplier : 1;
        const std::int64_t wild =
            win.Symbol != ExemptSymbolId && HoldsWild(definition, window, win) ? WildMultiplier : 1;
        // Adds only the surplus, as units already holds each pay once: factors of 3 and 2 on a pay
        // of 10 would add 50, making 60.
        units += (free * wild - 1) * win.Pay;
    }
    if (inFree) scatterPay *= FreeSpinMultiplier;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Raviveror() {
    return {.Code = slotdef::Rules_Raviveror::Code, .Rules = Made<MachineRules_Raviveror>};
}
}  // namespace slotmaths
