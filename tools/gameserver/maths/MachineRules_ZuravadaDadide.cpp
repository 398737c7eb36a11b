/*
 * Overwrites inner reels at random with the definition's first wild symbol; without such a symbol
 * nothing is drawn.
 */
#include "tools/gameserver/maths/MachineRules_ZuravadaDadide.h"

namespace slotmaths {

void MachineRules_ZuravadaDadide::ResolveWindow(const MachineDefinition& definition, Grid& window,
                                                SpinRandom& random) const {
    std::int32_t wild = -1;
    for (const auto& symbol : definition.Symbols()) {
        if (symbol.Type == Wild) {
            wild = symbol.Id;
            break;
        }
    }
    if (wild < 0 || window.Reels < 3) return;
    for (int reel = 1; reel < window.Reels - 1; ++reel) {
        // Each reel draws on its own, so with five reels all three inner ones turn wild once in 12
        // x 12 x 12 = 1728 spins on average.
        if (random.Below(WildReelIn) != 0) continue;
        const int rows = definition.Reels[static_cast<std::size_t>(reel)].Rows;
        for (int row = 0; row < rows; ++row) window.At(reel, row) = wild;
    }
}

}  // namespace slotmaths
