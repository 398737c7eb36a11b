#pragma once
// Machine 50, 3Varazirori, as both sides count it: five reels of three rows, 25 pay lines, a wild (11) and a scatter
// (10) that pays anywhere; three scatters or more win 10 free spins. Every paid spin but a free spin or one that wins
// them may win one of the three "bullJackpot" pools (0 mini, 1 minor, 2 major), paid in proportion to the bet, whose
// coins reach the player in a coin update of their own after the spin's. Pays are multiples of the line bet, scatter
// pays multiples of the whole bet; lumora-rtp prints its return to player.
//
// Its "any bar" (12) never lands on the reels but pays a line of the bars 1, 2 and 3 mixed. Its run is the line's cells
// from the first reel on that show a bar or a wild; a line whose any-bar run pays more than the symbol win the line
// already pays is paid as the any bar instead (one win per line).

#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_3Varazirori {
public:
    static constexpr int Code = 50;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{FeaturePath::RetriggerOnLastFreeSpin,
                                                    FeaturePath::LargestScatterCount, FeaturePath::TopPoolTier,
                                                    FeaturePath::LowestPoolTier, FeaturePath::SeriesAtEveryBet};
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{
        .Name = "3varazirori", .Command = "bullJackpot", .Event = "VaraziroriGetJackPot", .Tiers = 3};
    static constexpr std::int32_t WildId = 11;
    static constexpr std::int32_t ScatterId = 10;
    static constexpr std::int32_t AnyBarSymbol = 12;
    static constexpr std::int32_t FirstBar = 1;
    static constexpr std::int32_t LastBar = 3;

    static bool IsBar(std::int32_t id) { return id >= FirstBar && id <= LastBar; }

    // The any-bar run of a line whose cells from the first reel are `count` ids, `wild(id)` telling a wild.
    template <class IsWild>
    static int AnyBarRun(const std::int32_t* ids, int count, IsWild wild) {
        int run = 0;
        while (run < count && (IsBar(ids[run]) || wild(ids[run]))) ++run;
        return run;
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("AnyBarSymbol", AnyBarSymbol, SymbolType::Plain),
        Restated::Symbol("FirstBar", FirstBar, SymbolType::Plain),
        Restated::Symbol("LastBar", LastBar, SymbolType::Plain),
    };
};

}  // namespace slotdef
