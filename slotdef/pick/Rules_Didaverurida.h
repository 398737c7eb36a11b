#pragma once
// Machine 18, Didaverurida (the opera), as both sides count it: five reels of three rows paying 243 ways, the wild 13
// on reels 1 to 4 (it also lands as a scatter cell) and the scatter 15 anywhere: 3, 4 or 5 scatters pay 1, 2 or 5 times
// the bet and start free spins, whose kind the player chooses: 20, 12, 8 or 5 free games with 8, 18, 28 or 38 wilds
// added to the free-spin strips of reels 1 to 4 (spread over the reels but the first, which keeps no wild, so that no
// two wins share a way), or a gold choice for which the server draws one of the four kinds and more games than the
// kind's own. The feature modes the two sides exchange: 1 to 4 a kind chosen, 5 the gold choice asked for, 6 to 9 a
// kind drawn by the gold choice (5 + the kind). The strip sets come one per bet level (0 to 4; a higher level takes
// level 4) and spin kind (kind 0 the base game, 1 to 4 the free-spin kinds), record level x SpinKinds + kind of the
// room reply's 25. A spin can win the jackpot pick game, paid from the "deduzezeJackpot" pools. The bet base of every
// bet level is BaseBet (BetItem); pays are multiples of the bet divided by BaseBet; lumora-rtp prints its return to
// player.

#include <array>
#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/PoolRecord.h"

namespace slotdef {

class Rules_Didaverurida {
public:
    static constexpr int Code = 18;
    // The feature paths its tests steer it along (FeaturePathRecord): its types are drawn by the player's command,
    // taken through the client.
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::FeatureOnLastFreeSpin,
        FeaturePath::LargestScatterCount,     FeaturePath::TopPoolTier,
        FeaturePath::LowestPoolTier,          FeaturePath::SeriesAtEveryBet,
        FeaturePath::EveryDrawnFreeSpinType};
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{
        .Name = "didaverurida", .Command = "deduzezeJackpot", .Event = "DidaverUridaGetJackPot"};
    // Its feature command (FeatureRecord): the free-spin kind chosen.
    static constexpr FeatureRecord FreeSpinFeature{.Command = "deduzezeFeature",
                                                   .Message = "DeduzezeFeatureReq",
                                                   .Fields = {FeatureField::Number(1)},
                                                   .Logged = FeatureRecord::Log::WithParams};
    // Its feature command (FeatureRecord): the jackpot pick (the item's index).
    static constexpr FeatureRecord JackpotSelect{
        .Command = "deduzezeJackpotSelect", .Message = "DeduzezeJackpotSelectReq", .Fields = {FeatureField::Number(1)}};
    static constexpr std::int32_t Kinds = 4;
    static constexpr std::int32_t GoldMode = 5;
    static constexpr std::int32_t BetLevels = 5;
    static constexpr std::int32_t SpinKinds = Kinds + 1;
    // Free games and wilds added by kind; entry 0 belongs to no kind.
    static constexpr std::array<std::int32_t, SpinKinds> FreeGames = {0, 20, 12, 8, 5};
    static constexpr std::array<std::int32_t, SpinKinds> WildsAdded = {0, 8, 18, 28, 38};

    // The spin kind of a feature mode: 1 to 4 as they are, 6 to 9 the gold option's kinds; 0 for any other.
    static constexpr std::int32_t KindOf(std::int32_t featureMode) {
        if (featureMode >= 1 && featureMode <= Kinds) return featureMode;
        if (featureMode > GoldMode && featureMode <= GoldMode + Kinds) return featureMode - GoldMode;
        return 0;
    }
    // The kind whose wilds added are `wilds`: 0 for none, -1 for a count no kind adds.
    static constexpr std::int32_t KindOfWilds(std::int32_t wilds) {
        for (std::int32_t kind = 0; kind < SpinKinds; ++kind) {
            if (WildsAdded[static_cast<std::size_t>(kind)] == wilds) return kind;
        }
        return -1;
    }
    // The room reply's record of a bet level and spin kind.
    static constexpr std::int32_t StripRecord(std::int32_t level, std::int32_t kind) { return level * SpinKinds + kind; }
};

}  // namespace slotdef
