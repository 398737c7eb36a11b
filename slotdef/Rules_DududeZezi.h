#pragma once
// Machine 43, DududeZezi, as both sides compute it: the mystery symbol on its strips, which the server turns into
// one theme symbol for a whole spin (named one spin ahead), the symbols a mystery cell shows while no theme
// applies, and the free-spin series whose last spin is special (its own strips, the jars turned wild before it).

#include <cstdint>

#include "slotdef/Restated.h"

namespace slotdef {

class Rules_DududeZezi {
public:
    static constexpr int Code = 43;
    static constexpr std::int32_t MysteryId = 14;
    static constexpr std::int32_t WildId = 12;
    // A mystery cell laid with no theme shows one of these at random; the cells of the first screen never show the
    // wild (the last of them).
    static constexpr std::int32_t ShownLow = 1;
    static constexpr std::int32_t ShownHigh = 12;
    static constexpr std::int32_t BuildHigh = 11;
    // The theme every mystery symbol becomes when none was drawn ahead (a player's first spin on the machine).
    static constexpr std::int32_t FirstTheme = 1;
    // The room reply's sticky cells lie on a grid of this many reels and rows (cell n: reel n mod Reels, row n div
    // Reels from the top); other numbers are ignored.
    static constexpr std::int32_t Reels = 5;
    static constexpr std::int32_t Rows = 3;

    // A free spin that starts with `left` free spins of its series to play (itself included) is the series' last.
    static constexpr bool IsLastFreeSpin(std::int32_t left) { return left == 1; }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("MysteryId", MysteryId, SymbolType::Plain),
        Restated::Symbol("ShownLow", ShownLow, SymbolType::Plain),
        Restated::Symbol("ShownHigh", ShownHigh, SymbolType::Wild),
        Restated::Symbol("BuildHigh", BuildHigh, SymbolType::Plain),
    };
};

}  // namespace slotdef
