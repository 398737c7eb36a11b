#pragma once
// Machine 84, Vizozozuv, as both sides know it: its three jackpot pools.

#include "slotdef/PoolRecord.h"

namespace slotdef {

class Rules_Vizozozuv {
public:
    static constexpr int Code = 84;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{
        .Name = "vizozozuv", .Command = "toothJackpot", .Event = "VizoZozuvGetJackPot", .Tiers = 3};
};

}  // namespace slotdef
