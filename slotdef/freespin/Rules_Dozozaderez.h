#pragma once
// Machine 24, Dozozaderez (the fairy forest): five reels of three rows, 25 pay lines, the wild 1 on reels 1 to 4, the
// scatter 2 anywhere (3, 4 or 5 pay 1, 4 or 20 times the bet and win free spins) and the acorn 11, which pays a
// coin bonus anywhere (3, 4 or 5 of them). Won free spins wait for the player's choice of one of four free-game
// types (`FeatureCommand`): type t (1 to 4) spins FreeSpinItem[t] times on its own strips (FreeSpinSet Mode t) with
// its line and scatter wins multiplied by BetItem[t]; the acorn's coin bonus is paid as it is, and the scatters' own
// count (FreeSpinCount) is not played. A trigger during a run adds no spins: it gives a token for one more run,
// chosen once the running one is over: a coin-bonus token when that spin also paid a coin bonus (its coins are paid
// with the spin), else a free-spin token. Pays are multiples of the line bet (the bet divided by BaseBet), scatter
// pays multiples of the whole bet. lumora-rtp prints its return to player.

#include <cstdint>

#include "slotdef/FeatureRecord.h"

namespace slotdef {

class Rules_Dozozaderez {
public:
    static constexpr int Code = 24;
    static constexpr std::int32_t Reels = 5;
    static constexpr const char* FeatureCommand = "forestFeature";
    // Its feature command (FeatureRecord): the free-game type chosen.
    static constexpr FeatureRecord FreeSpinFeature{.Command = FeatureCommand,
                                                   .Message = "ForestFeatureReq",
                                                   .Fields = {FeatureField::Number(1)},
                                                   .Logged = FeatureRecord::Log::WithParams};
    static constexpr std::int32_t Types = 4;
    // The kinds of token.
    static constexpr std::int32_t FreeSpinToken = 0;
    static constexpr std::int32_t BonusToken = 1;
};

}  // namespace slotdef
