#pragma once
// Machine 58, Rurozevuzura, as both sides count it: five reels of three rows paying 243 ways, the wild 17 on reels 2 to
// 4 and, on reel 3 of the base-game strips of every level, its tripling form 18; the scatter 16: 3, 4 or 5 anywhere pay
// 5, 20 or 100 times the bet and win free spins. The player chooses the free-spin type t (1 to 5): FreeSpinType t's
// count of free spins (12, 10, 8, 6 or 4), with 9 - 2 (t - 1) as its gold symbol and the tall gold symbol 23 - (t - 1).
// A spin can win the jackpot pick game; its prize is paid from the "treeJackpot" pools, a tier only at or above its
// minimum bet. Pays are multiples of the bet divided by BaseBet; lumora-rtp prints its return to player.
//
// Its strips go by bet level and free-spin type. The first BetLevels bet steps are the levels (the steps above share
// the last); level L plays its own base-game strips and allows the free-spin types 1 to L + 1, each with free-spin
// strips of its own at that level. The room reply lists the 20 sets level by level, each level's base-game set first
// and then its types' sets in order (SetOf).
//
// A won series waits for its type ("treeFeature", TreeFeatureReq feature_mode): type t plays FreeSpinsOf(t) free spins,
// makes GoldOf(t) the gold symbol and GoldTallOf(t) the tall gold symbol, a run of three equal ids on its strips that
// pays as the gold symbol and as symbol 14. A type above the bet step's allowance is refused. The wild 18 of the
// base-game strips triples: each way of the base game pays TripleFactor times over for every 18 on its run, and the
// scatter win triples when an 18 stands on the scatter count's reels (ScatterTripled). Pure functions; any thread.

#include <algorithm>
#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Rurozevuzura {
public:
    static constexpr int Code = 58;
    // The feature paths its tests steer it along (FeaturePathRecord): the lowest pool alone, its top pools playing at a
    // bet above the highest a new player's level reaches.
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::FeatureOnLastFreeSpin, FeaturePath::LargestScatterCount,
        FeaturePath::LowestPoolTier, FeaturePath::SeriesAtEveryBet};
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    static constexpr int BetLevels = 5;
    static constexpr int Types = 5;
    static constexpr int StripSets = 20;
    static constexpr std::int32_t Pays14 = 14;
    static constexpr std::int32_t Scatter = 16;
    static constexpr std::int32_t Wild = 17;
    static constexpr std::int32_t WildTriple = 18;
    static constexpr std::int32_t FirstTall = 19;
    static constexpr std::int32_t LastTall = 23;
    static constexpr int TallRows = 3;
    static constexpr std::int32_t TripleFactor = 3;
    // The jackpot pick's bonus reveal, beside the tiers 0 to 3: revealed three times, it doubles the prize.
    static constexpr std::int32_t BonusReveal = 10;
    static constexpr const char* FeatureCommand = "treeFeature";
    static constexpr const char* PoolCommand = "treeJackpot";
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "rurozevuzura",
                                             .Command = PoolCommand,
                                             .Answer = PoolRecord::Message::Tree,
                                             .Doubles = true,
                                             .Event = "RurozevuzuraGetJackPot"};
    static constexpr const char* PickCommand = "treeJackpotSelect";
    // Its feature command (FeatureRecord): the jackpot pick (the item's index).
    static constexpr FeatureRecord JackpotSelect{.Command = PickCommand,
                                                 .Message = "JackpotSelectReq",
                                                 .Fields = {FeatureField::Number(1)},
                                                 .Logged = FeatureRecord::Log::WithParams};
    // Its feature command (FeatureRecord): the free-spin type chosen.
    static constexpr FeatureRecord Feature{.Command = FeatureCommand,
                                           .Message = "TreeFeatureReq",
                                           .Fields = {FeatureField::Number(1)},
                                           .Logged = FeatureRecord::Log::WithParams};
    // The definition's free-spin set of a level's type (FreeSpinSet Mode).
    static constexpr std::int32_t FreeSetMode(int level, std::int32_t type) { return 10 * level + type; }

    static constexpr int LevelOf(std::int32_t betIndex) { return std::clamp<std::int32_t>(betIndex, 0, BetLevels - 1); }
    // The spin types of a level: 0 the base game, 1 to level + 1 the free-spin types.
    static constexpr int SpinTypesOf(int level) { return level + 2; }
    // The highest free-spin type a bet step allows.
    static constexpr std::int32_t HighestType(std::int32_t betIndex) { return LevelOf(betIndex) + 1; }
    static constexpr bool Allowed(std::int32_t type, std::int32_t betIndex) {
        return type >= 1 && type <= HighestType(betIndex);
    }
    // The room's set of a level's spin type (0 the base game); -1 for a type the level does not allow.
    static constexpr int SetOf(int level, std::int32_t spinType) {
        if (level < 0 || level >= BetLevels || spinType < 0 || spinType >= SpinTypesOf(level)) return -1;
        return level * (level + 3) / 2 + spinType;
    }

    static constexpr bool IsType(std::int32_t type) { return type >= 1 && type <= Types; }
    static constexpr std::int32_t FreeSpinsOf(std::int32_t type) { return IsType(type) ? 14 - 2 * type : 0; }
    static constexpr std::int32_t GoldOf(std::int32_t type) { return IsType(type) ? 9 - 2 * (type - 1) : 0; }
    static constexpr std::int32_t GoldTallOf(std::int32_t type) { return IsType(type) ? LastTall - (type - 1) : 0; }
    static constexpr bool IsTall(std::int32_t id) { return id >= FirstTall && id <= LastTall; }
    // The gold symbol a tall gold symbol pays as (0 for another symbol).
    static constexpr std::int32_t PaidAs(std::int32_t id) { return IsTall(id) ? GoldOf(LastTall - id + 1) : 0; }

    // The scatter count's reels: from the first, each reel with a wild or a scatter in view, up to the first reel
    // with neither. True when one of them shows the wild 18 (the scatter win triples). `at(reel, row)` gives the
    // id in view at a row of a reel (rows 0 to Rows - 1, in any order).
    template <class CellAt>
    static constexpr bool ScatterTripled(CellAt at) {
        for (int reel = 0; reel < Reels; ++reel) {
            bool counted = false;
            for (int row = 0; row < Rows; ++row) {
                const std::int32_t id = at(reel, row);
                if (id == WildTriple) return true;
                counted = counted || id == Wild || id == Scatter;
            }
            if (!counted) return false;
        }
        return false;
    }

    // Where a reel's window cuts the tall gold symbol `tall` (cells bottom, middle, top): the rows by which the
    // symbol reaches beyond the window, below (-2, -1) or above (+1, +2); 0 when it is whole or not there.
    static constexpr int Reach(std::int32_t bottom, std::int32_t middle, std::int32_t top, std::int32_t tall) {
        const bool b = bottom == tall, m = middle == tall, t = top == tall;
        if (b && !m && !t) return -2;
        if (b && m && !t) return -1;
        if (!b && m && t) return 1;
        if (!b && !m && t) return 2;
        return 0;
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("WildTriple", WildTriple, SymbolType::Wild),
        Restated::Symbol("Pays14", Pays14, SymbolType::Plain),
        Restated::Symbol("FirstTall", FirstTall, SymbolType::Plain),
        Restated::Symbol("LastTall", LastTall, SymbolType::Plain),
    };
};

}  // namespace slotdef
