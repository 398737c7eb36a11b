#pragma once
// Machine 66, ReziVizura, as both sides know it: its four jackpot pools, whose answer lists their values in doubles.

#include "slotdef/PoolRecord.h"

namespace slotdef {

class Rules_ReziVizura {
public:
    static constexpr int Code = 66;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "rezivizura",
                                             .Command = "chargeJackpot",
                                             .Body = PoolRecord::Request::Nothing,
                                             .Answer = PoolRecord::Message::Machine,
                                             .Doubles = true,
                                             .Event = "ReziVizuraGetJackPot"};
};

}  // namespace slotdef
