#pragma once
// Machine 51, Diamond, as both sides compute it: the diamond symbol, the five pools it wins (one for each count of
// FirstPoolCount to LastPoolCount diamonds on the window, more counting as the last) and the two group pay symbols.

#include <cstdint>

#include "slotdef/PoolRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Diamond {
public:
    static constexpr int Code = 51;
    static constexpr std::int32_t DiamondId = 10;
    // 11 pays any mix of 1, 2 and 3 on a line; 12 any mix of 4 and 5.
    static constexpr std::int32_t AnyHighId = 11;
    static constexpr std::int32_t AnyLowId = 12;
    static constexpr std::int32_t Pools = 5;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "diamond",
                                             .Command = "diamondJackpot",
                                             .Answer = PoolRecord::Message::Diamond,
                                             .BaseList = true,
                                             .Event = "DiamondGetJackPot",
                                             .Tiers = Pools};
    static constexpr std::int32_t FirstPoolCount = 5;
    static constexpr std::int32_t LastPoolCount = FirstPoolCount + Pools - 1;

    // The pool (0 for five diamonds up) that `diamonds` on the window win; -1 below FirstPoolCount.
    static constexpr std::int32_t PoolOf(std::int32_t diamonds) {
        if (diamonds < FirstPoolCount) return -1;
        return diamonds > LastPoolCount ? Pools - 1 : diamonds - FirstPoolCount;
    }
    // The diamonds a pool stands for (its lowest count).
    static constexpr std::int32_t DiamondsOf(std::int32_t pool) { return FirstPoolCount + pool; }

    // The multiplier of every win of a run of free spins that `scatters` started (the definition's ScaterData
    // Multipler of that count): 2 for four, 3 for five or more, else 1.
    static constexpr std::int32_t FreeSpinMultiplier(std::int32_t scatters) {
        return scatters >= 5 ? 3 : scatters == 4 ? 2 : 1;
    }

    // True when a cell of `id` counts on a line that pays `paid` (wilds apart).
    static constexpr bool GroupMatches(std::int32_t paid, std::int32_t id) {
        if (paid == AnyHighId) return id >= 1 && id <= 3;
        if (paid == AnyLowId) return id == 4 || id == 5;
        return id == paid;
    }

    // The picture of the jackpot-won pop-up for a jackpot of `type` (the pool index): -1 hides it.
    static constexpr std::int32_t PictureOf(std::int32_t type) {
        switch (type) {
        case 3: return 0;
        case 2: return 1;
        case 5: return 2;
        case 1: return 3;
        case 0: return 4;
        default: return -1;
        }
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("DiamondId", DiamondId, SymbolType::Plain),
        Restated::Symbol("AnyHighId", AnyHighId, SymbolType::Plain),
        Restated::Symbol("AnyLowId", AnyLowId, SymbolType::Plain),
    };
};

}  // namespace slotdef
