#pragma once
// Machine 16, VurivuzOdarazed, as both sides know it: its four jackpot pools.

#include "slotdef/PoolRecord.h"

namespace slotdef {

class Rules_VurivuzOdarazed {
public:
    static constexpr int Code = 16;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{
        .Name = "vurivuzodarazed", .Command = "eternityJackpot", .Event = "VurivuzOdarazedGetJackPot"};
};

}  // namespace slotdef
