#pragma once
// Machine 37, Zovezuzudev, as both sides compute it: the forms a free-spin series of at least ChoiceFreeSpins
// spins may be taken in (all of them, a quarter of them rounded up, or a bonus prize in their place), and the
// bonus prize's range: BonusLowTimes to BonusHighTimes line bets (the bet over the base bet) for each free spin won.

#include <cstdint>

namespace slotdef {

class Rules_Zovezuzudev {
public:
    static constexpr int Code = 37;
    static constexpr std::int32_t ChoiceFreeSpins = 20;
    static constexpr std::int32_t AllType = 1;
    static constexpr std::int32_t QuarterType = 2;
    static constexpr std::int32_t BonusPrizeType = 3;
    static constexpr std::int64_t BonusLowTimes = 5;
    static constexpr std::int64_t BonusHighTimes = 225;

    // The free spins of the quarter form: a quarter of `count`, rounded up.
    static constexpr std::int32_t QuarterSpins(std::int32_t count) { return count <= 0 ? 0 : (count + 3) / 4; }
    // The bonus prize at `times` line bets for each of `count` free spins: bet x count x times / baseBet (0 for a
    // base bet of 0).
    static constexpr std::int64_t BonusPrize(std::int64_t bet, std::int32_t count, std::int64_t times,
                                             std::int64_t baseBet) {
        return baseBet == 0 ? 0 : bet * count * times / baseBet;
    }
};

}  // namespace slotdef
