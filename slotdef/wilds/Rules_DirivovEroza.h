#pragma once
// Machine 21, DirivovEroza: five reels of three rows, 20 pay lines, the wild 11 drawn three rows tall (the strips hold
// it in runs of three) and the scatter 12, which pays anywhere: three scatters or more win 10 free spins, and more
// during them. Pays are multiples of the line bet, scatter pays multiples of the whole bet.
//
// A reel that shows any part of a wild is wild on all its rows (the wild slides to cover the reel) and becomes a sticky
// wild reel for the next StickySpins spins at that bet; a reel held sticky is wild on all its rows and announces
// nothing new. Each bet keeps its own counters, one per reel: the spins its sticky wild still stays, 0 for none; a spin
// reply lists the counters after the spin, StickySpins on a reel that has just become sticky.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "slotdef/Restated.h"

namespace slotdef {

class Rules_DirivovEroza {
public:
    static constexpr int Code = 21;
    static constexpr std::int32_t WildSymbol = 11;
    static constexpr std::int32_t ScatterSymbol = 12;
    // The normal symbols a cell shows in place of a stray wild or an unknown id.
    static constexpr std::int32_t FirstNormal = 1;
    static constexpr std::int32_t LastNormal = 10;
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    // The cells of the window; a stored window needs at least this many ids.
    static constexpr int Cells = Reels * Rows;
    // The counter a reel that has just become sticky starts at: it stays for that many spins after this one.
    static constexpr std::int32_t StickySpins = 3;

    using Counters = std::array<std::int32_t, Reels>;

    // A reel is held in a spin when its counter before the spin is at least 1.
    static bool Held(const Counters& before, int reel) { return before[static_cast<std::size_t>(reel)] >= 1; }

    // The counters after a spin at one bet: a held reel counts down by one; a reel that is not held and shows a
    // wild starts at StickySpins; any other reel is 0.
    static Counters After(const Counters& before, const std::array<bool, Reels>& showsWild) {
        Counters after{};
        for (int reel = 0; reel < Reels; ++reel) {
            const auto i = static_cast<std::size_t>(reel);
            after[i] = Held(before, reel) ? before[i] - 1 : showsWild[i] ? StickySpins : 0;
        }
        return after;
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("FirstNormal", FirstNormal, SymbolType::Plain),
        Restated::Symbol("LastNormal", LastNormal, SymbolType::Plain),
    };
};

}  // namespace slotdef
