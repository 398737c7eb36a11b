#pragma once
// Machine 42, Zavev (the leprechaun): five reels of three rows, 25 pay lines, a wild (11) on reels 2 to 4 and two
// scatters, the shamrock (Scatter) and the rainbow (SecondScatter), that count together anywhere; both carry the
// same pay rows, so that the pay looked up by either is the shamrock's. Three, four or five scatters win 8, 12 or 20
// free spins. Pays are multiples of the line bet, scatter pays multiples of the whole bet.
//
// Before each spin the server draws a record of two themes, one spin ahead (on the room reply and on every spin
// reply): a premium symbol (6 to 10) as the first theme covers the plain symbols of its reels; the gold wild
// (WildOverlayTheme, on no strip) as the first theme turns plain and scatter cells of its reels into gold wilds,
// which pay as wilds and which the client shows as wild overlays over the strip's symbols, while the second theme
// covers the plain symbols of its own reels. A scatter under a gold wild (of the strip at the window's stops)
// still counts as a scatter, for the scatter pay and the free spins.

#include <cstdint>

#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Zavev {
public:
    static constexpr int Code = 42;
    static constexpr std::int32_t WildOverlayTheme = 14;
    static constexpr std::int32_t Scatter = 12;
    static constexpr std::int32_t SecondScatter = 13;

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("WildOverlayTheme", WildOverlayTheme, SymbolType::Wild),
        Restated::Symbol("SecondScatter", SecondScatter, SymbolType::Scatter),
    };
};

}  // namespace slotdef
