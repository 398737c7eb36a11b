#pragma once
// Machine 51, Diamond, as both sides compute it: five reels of three rows, 25 pay lines, a wild (13) and scatters (14:
// 3, 4 or 5 anywhere start 8, 12 or 15 free spins, also inside free spins). Pays are multiples of the line bet (the bet
// divided by BaseBet), scatter pays multiples of the whole bet; lumora-rtp prints its return to player.
//
// Diamonds (DiamondId) pay no line: FirstPoolCount to LastPoolCount of them on the window (more count as the last) win
// the pool of their count (PoolOf) from the five "diamondJackpot" pools, in proportion to the bet, in the base game and
// in free spins alike. The group pay symbols AnyHighId (any of 1, 2 and 3) and AnyLowId (any of 4 and 5) never land: a
// line whose run from the first reel holds only the symbols one of them stands for (wilds among them, one at least of
// its own) pays that symbol's row for the run when it beats what the line pays already. The wins of a run of free spins
// (not its pools) are multiplied by the multiplier of the scatters that started it (FreeSpinMultiplier: 2 for four, 3
// for five).

#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Diamond {
public:
    static constexpr int Code = 51;
    // The feature paths its tests steer it along (FeaturePathRecord): the lowest pool alone, its top pools a step
    // beyond the nearest any one changed draw reaches.
    static constexpr FeaturePathRecord FeaturePaths{FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::JackpotInSeries,
                                                    FeaturePath::LargestScatterCount, FeaturePath::LowestPoolTier,
                                                    FeaturePath::SeriesAtEveryBet};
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
