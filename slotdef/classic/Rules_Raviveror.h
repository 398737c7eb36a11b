#pragma once
// Machine 3, Raviveror: five reels of three rows, 25 pay lines, a wild (1), scatters (2: 3, 4 or 5 anywhere start
// 8, 10 or 15 free spins, also inside free spins) and a top symbol 12. A line win with a wild among its counted
// cells pays twice its pay, and every win of a free spin, the scatter pay included, three times; a line of symbol
// 12 never doubles, and five of symbol 12 never triple. Pays are multiples of the line bet (the bet divided by
// BaseBet), scatter pays multiples of the whole bet.

#include <cstdint>

#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Raviveror {
public:
    static constexpr int Code = 3;
    static constexpr std::int64_t WildMultiplier = 2;
    static constexpr std::int64_t FreeSpinMultiplier = 3;
    // The symbol whose lines never double, and the count of it that never triples.
    static constexpr std::int32_t ExemptSymbol = 12;
    static constexpr std::int32_t ExemptCount = 5;

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("ExemptSymbol", ExemptSymbol, SymbolType::Plain),
    };
};

}  // namespace slotdef
