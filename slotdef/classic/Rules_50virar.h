#pragma once
// Machine 2, 50virar: five reels of three rows, 25 pay lines, a wild (1), scatters (2: 3, 4 or 5 anywhere start 8, 12
// or 16 free spins, also inside free spins) and stacks of symbol 13 that grow in free spins. Pays are multiples of the
// line bet (the bet divided by BaseBet), scatter pays multiples of the whole bet.
//
// Both sides grow its strips: before each free spin (the first of a series too) every strip that holds symbol 13 gets
// one more 13 at the front of its first run of 13s, in both strip sets, so that the k-th free spin of a series plays on
// strips k symbols longer than the definition's; the series' end gives the strips back.

#include <cstdint>
#include <vector>

#include "slotdef/Restated.h"

namespace slotdef {

class Rules_50virar {
public:
    static constexpr int Code = 2;
    static constexpr std::int32_t StackSymbol = 13;

    // The 13s a free spin's strips hold beyond the definition's, when `done` free spins of the series have played.
    static constexpr std::int32_t AddedBefore(std::int32_t done) { return done + 1; }
    // The strip (in its text's order) with `added` more 13s in front of its first 13 (the strip itself when it
    // holds none), into `grown`, reusing its room.
    static void Grow(const std::vector<std::int32_t>& strip, std::int32_t added, std::vector<std::int32_t>& grown);

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("StackSymbol", StackSymbol, SymbolType::Plain),
    };
};

}  // namespace slotdef
