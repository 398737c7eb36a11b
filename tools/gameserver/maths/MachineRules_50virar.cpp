/*
 * Lengthens the stacks of symbol 13 for free spins, working each time from the definition's own
 * strips, so no growth is stored between spins.
 */
#include "tools/gameserver/maths/MachineRules_50virar.h"

#include <algorithm>

namespace slotmaths {

std::vector<std::int32_t> MachineRules_50virar::Grown(const std::vector<std::int32_t>& strip, std::int32_t added) {
    std::vector<std::int32_t> grown = strip;
    const auto first = std::find(grown.begin(), grown.end(), StackSymbol);
    // With two added, 5 13 13 2 becomes 5 13 13 13 13 2; a strip without the symbol stays as it
    // is.
    if (first != grown.end() && added > 0) grown.insert(first, static_cast<std::size_t>(added), StackSymbol);
    return grown;
}

bool MachineRules_50virar::SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree,
                                      bool freeStrips, Strips& strips) const {
    // Outside free spins the caller's strips are left untouched.
    if (!inFree) return false;
    // The client grows its strips in the handler of each free spin, the first one included.
    const std::int32_t added = state.FreeDone + 1;
    strips.clear();
    for (const auto& reel : definition.Reels) {
        const auto& strip = freeStrips ? reel.FreeStrip : reel.Strip;
        // FreeDone 0 adds one symbol and FreeDone 2 adds three.
        strips.push_back(Grown(strip, added));
    }
    return true;
}

}  // namespace slotmaths
