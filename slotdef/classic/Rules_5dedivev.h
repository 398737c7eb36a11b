#pragma once
// Machine 4, 5dedivev: five reels of three rows, 25 pay lines, a wild (1), scatters (2: 3, 4 or 5 anywhere win
// free spins, also inside free spins, where they add 8). Pays are multiples of the line bet (the bet divided by
// BaseBet), scatter pays multiples of the whole bet.
//
// A won free-spin series opens without a type: the player picks one of seven. Types 1 to 6 play the free spins of
// the definition's scatter entry of that type (the entries without a Count), whose count replaces the award and
// whose type the series plays; type 7 asks the server for a draw ("dragonRandomFeature"): one of the types'
// free-spin counts and a feature type 1 to 6, each drawn evenly. A free-spin award with fewer scatters than the
// definition's minimum skips the scatter pay.

#include <cstdint>

#include "slotdef/FeatureRecord.h"

namespace slotdef {

class Rules_5dedivev {
public:
    static constexpr int Code = 4;
    // Its feature command (FeatureRecord): the draw of the free-spin type.
    static constexpr FeatureRecord RandomFeature{.Command = "dragonRandomFeature", .Logged = FeatureRecord::Log::Short};
    // The fixed free-spin types, and the choice that asks the server for a draw.
    static constexpr std::int32_t FirstType = 1;
    static constexpr std::int32_t LastType = 6;
    static constexpr std::int32_t RandomType = 7;
};

}  // namespace slotdef
