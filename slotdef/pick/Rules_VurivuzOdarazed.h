#pragma once
// Machine 16, VurivuzOdarazed, as both sides know it: five reels of three rows paying 243 ways, the collectable wild 13
// on reels 1 to 4, which stands for every pay symbol and also counts as a scatter (two each), and the scatter 15 on
// reel 0 (one): counted from reel 0 on, 5, 7 or 9 start 8, 10 or 15 free spins and pay 1, 2 or 5 times the bet. A bowl
// fills with the wilds 13 landing on every reel but the last (stages from 10, 30 and 60 wilds). A spin, free spins
// included, can win the jackpot pick game; its prize is paid from the four "eternityJackpot" pools at the bet that won
// the pick. Pays are multiples of the bet divided by BaseBet; lumora-rtp prints its return to player.

#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/PoolRecord.h"

namespace slotdef {

class Rules_VurivuzOdarazed {
public:
    static constexpr int Code = 16;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::FeatureOnLastFreeSpin,
        FeaturePath::LargestScatterCount,     FeaturePath::TopPoolTier,
        FeaturePath::LowestPoolTier,          FeaturePath::SeriesAtEveryBet};
    // The collectable wild, also a scatter.
    static constexpr std::int32_t WildSymbol = 13;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{
        .Name = "vurivuzodarazed", .Command = "eternityJackpot", .Event = "VurivuzOdarazedGetJackPot"};
    // Its feature command (FeatureRecord): the jackpot pick (the item's index).
    static constexpr FeatureRecord JackpotSelect{
        .Command = "eternityJackpotSelect",
        .Message = "JackpotSelectReq",
        .Fields = {FeatureField::Number(1)},
        .Logged = FeatureRecord::Log::Own,
        .OwnLine = "VurivuzOdarazed eternityJackpotSelect ExtensionRequest params {0}"};
};

}  // namespace slotdef
