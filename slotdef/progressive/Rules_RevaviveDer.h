#pragma once
// Machine 48, RevaviveDer (the magic hat), as both sides compute it: five reels of three rows paying 243 ways, the wild
// 12 on reels 2 to 5 and the scatter 13 anywhere: 3, 4 or 5 scatters pay 1, 2 or 5 times the bet and start 8, 10 or 15
// free spins. In free spins every scatter that lands raises its cell's border one level, up to MaxLevel (the triggering
// scatters start at level 1). When the free spins are over the client asks for the borders' prizes ("hatFeature"); a
// coin prize is its multiple of the series' bet, a jackpot's tier the server draws and pays from the four "hatJackpot"
// pools. Pays are multiples of the bet divided by BaseBet, scatter pays multiples of the whole bet; lumora-rtp prints
// its return to player.
//
// The 5 x 3 window whose cells carry the scatter borders of the free spins (level 0 none, up to MaxLevel), the prize
// symbols a bordered cell turns into when the borders are collected (12 + level), and the order the collect's reply
// lists the bordered cells in: row by row from the top row, each row from the first reel, which is the cell order of a
// spin reply's element list (cell = reel + Reels x row from the top).
//
// The prizes themselves are the definition's ScaterSpecialData: an entry of Param3 "1" to "3" is a prize of a border of
// that level (Param1 its entry, Param2 the bet multiple of a coin prize, below 1 a jackpot), and the entry (0, "4")
// gives the bet multiple a scatter landing on a level-3 border pays. The server draws a level's entries by PrizeWeights
// and a jackpot's tier by TierWeights.

#include <array>
#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_RevaviveDer {
public:
    static constexpr int Code = 48;
    // The feature paths its tests steer it along (FeaturePathRecord): its collect, a player's command taken through the
    // client, pays its lowest pool.
    static constexpr FeaturePathRecord FeaturePaths{FeaturePath::RetriggerOnLastFreeSpin,
                                                    FeaturePath::LargestScatterCount, FeaturePath::LowestPoolTier,
                                                    FeaturePath::SeriesAtEveryBet};
    static constexpr std::int32_t WildSymbol = 12;
    static constexpr std::int32_t ScatterSymbol = 13;
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    static constexpr int Cells = Reels * Rows;
    static constexpr std::int32_t MaxLevel = 3;
    // The scatter-parameter entry of the coins a scatter on a level-3 border shows and pays.
    static constexpr std::int32_t ValuedScatterIndex = 0;
    // A coin prize is its multiple of the bet.
    static constexpr bool PrizeOfBaseBets = false;
    static constexpr const char* ValuedScatterType = "4";
    // The entries a level's prize is drawn from (Param1 1 to Entries), and their weights per level.
    static constexpr std::int32_t Entries = 4;
    static constexpr std::array<std::array<std::uint32_t, Entries>, MaxLevel> PrizeWeights = {{
        {{50, 30, 15, 5}},
        {{45, 30, 15, 10}},
        {{40, 30, 15, 15}},
    }};
    // A jackpot prize's tier per level: weights of mini, minor, major, grand (tier positions 0 to 3).
    static constexpr int Tiers = 4;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{
        .Name = "revaviveder", .Command = "hatJackpot", .Event = "RevavivederGetJackPot", .Tiers = Tiers};
    // Its feature command (FeatureRecord): the collect of the borders.
    static constexpr FeatureRecord Feature{.Command = "hatFeature", .Logged = FeatureRecord::Log::WithText};
    static constexpr std::array<std::array<std::uint32_t, Tiers>, MaxLevel> TierWeights = {{
        {{90, 10, 0, 0}},
        {{70, 25, 5, 0}},
        {{55, 30, 12, 3}},
    }};

    // The symbol a bordered cell of `level` (1 to MaxLevel) turns into, and the value the room reply's saved
    // border list holds for it.
    static constexpr std::int32_t PrizeSymbol(std::int32_t level) { return WildSymbol + level; }
    static constexpr std::int32_t SavedOfLevel(std::int32_t level) { return PrizeSymbol(level); }
    // The level a saved border list's value stands for; 0 for any other value.
    static constexpr std::int32_t LevelOfSaved(std::int32_t value) {
        return value > WildSymbol && value <= WildSymbol + MaxLevel ? value - WildSymbol : 0;
    }
    // The jackpot type of a tier position (grand 0, major 1, minor 2, mini 3) and back.
    static constexpr std::int32_t TypeOfTier(int tier) { return Tiers - 1 - tier; }
    static constexpr int TierOfType(std::int32_t type) { return Tiers - 1 - type; }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Count("MaxLevel", MaxLevel, Restated::Holds::BorderLevels),
        Restated::Count("Entries", Entries, Restated::Holds::BorderEntries),
    };
};

}  // namespace slotdef
