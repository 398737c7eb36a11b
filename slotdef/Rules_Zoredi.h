#pragma once
// Machine 33, Zoredi, as both sides know it: its four jackpot pools, which machine 34 (DozarOzodaru) shares.

#include "slotdef/PoolRecord.h"

namespace slotdef {

class Rules_Zoredi {
public:
    static constexpr int Code = 33;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "zoredi", .Command = "zorediJackpot", .Event = "ZorediGetJackPot"};
};

}  // namespace slotdef
