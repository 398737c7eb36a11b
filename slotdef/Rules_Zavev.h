#pragma once
// Machine 42, Zavev, as both sides read it: the intrusion record's first theme names either a symbol that covers
// the plain symbols of its reels, or the gold wild (WildOverlayTheme), whose cells the client shows as wild
// overlays over the strip's symbols while the second theme runs over the reels; and the two scatter symbols, which
// count together and pay by the shamrock's rows.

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
