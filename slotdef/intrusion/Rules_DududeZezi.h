#pragma once
// Machine 43, DududeZezi (the forest jars): five reels of three rows, 25 pay lines, a wild (WildId) and a scatter
// (13) that pays anywhere. Pays are multiples of the line bet, scatter pays multiples of the whole bet.
//
// The mystery symbol: the strips carry stacks of the mystery symbol (MysteryId); the server names one spin ahead
// the symbol (ShownLow to ShownHigh) every mystery symbol becomes for that whole spin, on every spin reply and on
// the room reply (rudev_intrusion_result's first_theme), and the client spins its reels showing it. A mystery cell
// laid with no theme shows a random symbol ShownLow to ShownHigh.
//
// Free spins: three, four or five scatters win 8, 10 or 12 free spins; every wild landing in them is held under a
// jar for the rest of the series, and the jars pay nothing by themselves until, before the series' last free spin,
// they turn wild. The last free spin plays the third strip set (ValueFreeSpinExtra) and holds the wilds it lands as
// wilds at once.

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
