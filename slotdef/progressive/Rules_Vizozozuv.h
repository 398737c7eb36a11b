#pragma once
// Machine 84, Vizozozuv, as both sides know it: five reels of three rows, 25 pay lines, a wild (11) and a scatter (10)
// that pays anywhere; three scatters or more win 10 free spins, in which every cell of a line win may carry a
// multiplier of 2 or 3 drawn by the server, the win paying their product. Every paid spin (but one that wins free
// spins) and every free spin may win one of the three "toothJackpot" pools (0 minor, 1 major, 2 grand), paid in
// proportion to the series' bet, announced by a broadcast naming the player and credited by a coin update of their own.
// Pays are multiples of the line bet, scatter pays multiples of the whole bet; lumora-rtp prints its return to player.

#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/PoolRecord.h"

namespace slotdef {

class Rules_Vizozozuv {
public:
    static constexpr int Code = 84;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::JackpotInSeries,
        FeaturePath::LargestScatterCount,     FeaturePath::TopPoolTier,
        FeaturePath::LowestPoolTier,          FeaturePath::SeriesAtEveryBet};
    static constexpr std::int32_t ScatterId = 10;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{
        .Name = "vizozozuv", .Command = "toothJackpot", .Event = "VizoZozuvGetJackPot", .Tiers = 3};
};

}  // namespace slotdef
