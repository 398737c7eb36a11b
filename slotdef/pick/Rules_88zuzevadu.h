#pragma once
// Machine 17, 88zuzevadu, as both sides know it: five reels of three rows paying 243 ways, the wild 13 on reels 1 to 4,
// which stands for every pay symbol and also counts as a scatter (a wild-scatter), and the scatter 15 on reel 0:
// counted from reel 0 on, 3, 4 or 5 start 8, 10 or 15 free spins and pay 1, 2 or 5 times the bet. Pays are multiples of
// the bet divided by BaseBet; lumora-rtp prints its return to player.
//
// Bet levels: each of the five bet levels (the first five bet steps; the steps above share the fifth) has its own
// strips and its base bet (the definition's BetItem). Level 0 plays the definition's reels, levels 1 to 4 its bet strip
// sets (<BetStripSet Type="k">); in free spins a level plays its free-spin strips, or its normal ones where it has
// none. The room reply lists the ten sets, level by level, the normal set before the free-spin one.
//
// A bowl fills with the wilds landing on every reel but the last. A spin can win the jackpot pick game; its prize is
// paid from the four "bowlJackpot" pools (mini, minor, major, grand), each tier with a minimum bet that the room
// reply's jackpot record tells: a pick won below a tier's minimum never pays that tier.

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/PoolRecord.h"

namespace slotdef {

class Rules_88zuzevadu {
public:
    static constexpr int Code = 17;
    // The feature paths its tests steer it along (FeaturePathRecord): the lowest pool alone, its top pools playing at a
    // bet above the highest a new player's level reaches.
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::FeatureOnLastFreeSpin, FeaturePath::LargestScatterCount,
        FeaturePath::LowestPoolTier, FeaturePath::SeriesAtEveryBet};
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{
        .Name = "l88zuzevadu", .Command = "bowlJackpot", .Event = "L88zuzevaduGetJackPot"};
    // Its feature command (FeatureRecord): the jackpot pick (the item's index).
    static constexpr FeatureRecord JackpotSelect{
        .Command = "bowlJackpotSelect", .Message = "DeduzezeJackpotSelectReq", .Fields = {FeatureField::Number(1)}};
};

}  // namespace slotdef
