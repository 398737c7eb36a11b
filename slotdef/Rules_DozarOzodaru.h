#pragma once
// Machine 34, DozarOzodaru, as both sides know it: its four jackpot pools, those of machine 33 (Zoredi): the same
// command and answer under a tile name of its own.

#include "slotdef/PoolRecord.h"

namespace slotdef {

class Rules_DozarOzodaru {
public:
    static constexpr int Code = 34;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "magic", .Command = "zorediJackpot", .Event = "ZorediGetJackPot"};
};

}  // namespace slotdef
