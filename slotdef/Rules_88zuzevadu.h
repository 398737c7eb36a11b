#pragma once
// Machine 17, 88zuzevadu, as both sides know it: its four jackpot pools.

#include "slotdef/PoolRecord.h"

namespace slotdef {

class Rules_88zuzevadu {
public:
    static constexpr int Code = 17;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{
        .Name = "l88zuzevadu", .Command = "bowlJackpot", .Event = "L88zuzevaduGetJackPot"};
};

}  // namespace slotdef
