#pragma once
// Machine 68, Riduviza, on the server: a hold-and-spin line machine (HoldAndSpinRules) with a chip table of ids 15
// to 27, each worth its multiplier x the bet, and no jackpot pool. The strips' gift chip 10 shows a chip drawn by
// weight. Six chips open three re-spins; the series' level rule: a grid full of chips pays its chips at the
// level's multiplier (2, 3, 5) and, below the last level, opens three re-spins again on a clear grid at the next
// level; every other end pays each chip once. The reply names the level the series plays at after the spin
// (feature_mode), the room reply that of a stored series. Free spins are the definition's, one kind, their total
// counting the free spins' wins alone. A chip's multiplier may carry a fraction (0.5): it pays the product rounded
// to the nearest coin, a half to the even neighbour. The random symbol 13 shows one ordinary symbol per window,
// which the reply names (rand_element).

#include <cstdint>

#include "tools/gameserver/maths/HoldAndSpinRules.h"

namespace slotmaths {

struct HoldAndSpin_Riduviza {
    static constexpr int Code = 68;
    static constexpr std::int32_t GiftChip = 10;
    static constexpr std::int32_t FirstChip = 15;
    static constexpr std::int32_t LastChip = 27;
    // The random symbol, shown as one of the ordinary symbols 1 to 9 on each window.
    static constexpr std::int32_t RandomSymbol = 13;
    static constexpr int Cells = 15;

    static HoldAndSpin::Settings Settings();
    static HoldAndSpinRules::Parameters Parameters();
};

}  // namespace slotmaths
