#pragma once
// Machine 60, Vivuve, as both sides count its jackpots: its pools run from the smallest (tier 0 mini, 1 minor,
// 2 major, 3 grand); its replies type them as every chip machine's do (ChipJackpotTypes, grand 0 to mini 3).

#include <cstdint>

#include "slotdef/PoolRecord.h"

namespace slotdef {

class Rules_Vivuve {
public:
    static constexpr int Code = 60;
    static constexpr int Tiers = 4;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "vivuve",
                                             .Command = "vivuveJackpot",
                                             .Answer = PoolRecord::Message::Machine,
                                             .Event = "VivuveGetJackpot",
                                             .Tiers = Tiers};
    // The jackpot chips and the pool each stands for (there is no grand chip: a full grid wins the grand).
    static constexpr std::int32_t MiniChip = 26;
    static constexpr std::int32_t MinorChip = 27;
    static constexpr std::int32_t MajorChip = 28;
    static constexpr int GrandTier = Tiers - 1;
};

}  // namespace slotdef
