#pragma once
// Machine 37, Zovezuzudev (the rhino savanna): five reels of three rows, 25 pay lines, a wild (9) on reels 2 to 4
// and a scatter (10) that pays anywhere. Pays are multiples of the line bet, scatter pays multiples of the whole
// bet.
//
// The reel intrusion: before each spin the server names a theme symbol (the rhino 5, the lion 6 or the zebra 7) and
// the reels it lands on, one spin ahead (the next intrusion rides on every spin reply and on the answer of
// "rhinoIntrusionResult"); each named reel shows the theme over its plain symbols in the window it pays on.
//
// Free spins: three, four or five scatters win 20, 25 or 30 free spins. A series of at least ChoiceFreeSpins spins
// may be taken in one of three forms: all of them (AllType), a quarter of them rounded up (QuarterType), or a bonus
// prize in their place (BonusPrizeType): BonusLowTimes to BonusHighTimes line bets (the bet over the base bet) for
// each free spin won.

#include <cstdint>

#include "slotdef/FeatureRecord.h"

namespace slotdef {

class Rules_Zovezuzudev {
public:
    static constexpr int Code = 37;
    // Its feature command (FeatureRecord): the intrusion asked for (its feature mode).
    static constexpr FeatureRecord IntrusionResult{.Command = "rhinoIntrusionResult",
                                                   .Message = "RhinoIntrusionResultReq",
                                                   .Fields = {FeatureField::Number(1)},
                                                   .Logged = FeatureRecord::Log::WithParams};
    // Its feature command (FeatureRecord): the bonus prize's spin (its bet; feature mode 3).
    static constexpr FeatureRecord FreeSpinBonusPrize{.Command = "spin",
                                                      .Message = "SpinReq",
                                                      .Fields = {FeatureField::Number(1), FeatureField::Fixed(4, 3)},
                                                      .Logged = FeatureRecord::Log::Own,
                                                      .OwnLine = "spin FreeSpinBonusPrize ExtensionRequest params {0}"};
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
