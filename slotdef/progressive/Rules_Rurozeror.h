#pragma once
// Machine 74, Rurozeror, as both sides compute it: five reels of three rows paying 243 ways, the wild (10) on reels 2
// to 5 and the scatter (11) anywhere: 3, 4 or 5 scatters pay 1, 2 or 5 times the bet and start 8, 10 or 15 free spins.
// In free spins every scatter that lands raises its cell's border one level, up to MaxLevel (the triggering scatters
// start at level 1). When the free spins are over the client asks for the borders' prizes ("zoveDovoFeature"); a coin
// prize is its multiple of the series' bet over the base bet, a jackpot's tier the server draws and pays from the four
// "zoveDovoJackpot" pools (mini, minor, major, grand). Pays are multiples of the bet divided by BaseBet, scatter pays
// multiples of the whole bet; lumora-rtp prints its return to player.
//
// The 5 x 3 window whose cells carry the scatter borders of the free spins (level 0 none, up to MaxLevel), the values
// the room reply's saved border list holds for them (11 + level: 12, 13, 14) and the order the feature reply lists the
// bordered cells in: row by row from the top row, each row from the first reel, which is the cell order of a spin
// reply's element list (cell = reel + Reels x row from the top).
//
// The prizes are the definition's ScaterSpecialData: an entry of Param3 "1" to "3" is a prize of a border of that level
// (Param1 its entry, Param2 the multiple of a coin prize in bets over the base bet, below 1 a jackpot), and the entry
// (0, "4") gives the multiple of the bet a scatter landing on a level-3 border pays. The server draws a level's entries
// by PrizeWeights and a jackpot's tier by TierWeights.

#include <array>
#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Rurozeror {
public:
    static constexpr int Code = 74;
    // The feature paths its tests steer it along (FeaturePathRecord): its collect, a player's command taken through the
    // client, pays its lowest pool.
    static constexpr FeaturePathRecord FeaturePaths{FeaturePath::RetriggerOnLastFreeSpin,
                                                    FeaturePath::LargestScatterCount, FeaturePath::LowestPoolTier,
                                                    FeaturePath::SeriesAtEveryBet};
    static constexpr std::int32_t WildSymbol = 10;
    static constexpr std::int32_t ScatterSymbol = 11;
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    static constexpr int Cells = Reels * Rows;
    static constexpr std::int32_t MaxLevel = 3;
    // The scatter-parameter entry of the coins a scatter on a level-3 border shows and pays.
    static constexpr std::int32_t ValuedScatterIndex = 0;
    static constexpr const char* ValuedScatterType = "4";
    // A coin prize is its multiple of the bet over the base bet.
    static constexpr bool PrizeOfBaseBets = true;
    // The entries a level's prize is drawn from (Param1 1 to Entries), and their weights per level.
    static constexpr std::int32_t Entries = 4;
    static constexpr std::array<std::array<std::uint32_t, Entries>, MaxLevel> PrizeWeights = {{
        {{50, 30, 15, 5}},
        {{45, 30, 15, 10}},
        {{40, 30, 15, 15}},
    }};
    // A jackpot prize's tier per level: weights of mini, minor, major, grand (tier positions 0 to 3, the order of
    // the "zoveDovoJackpot" pools).
    static constexpr int Tiers = 4;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "rurozeror",
                                             .Command = "zoveDovoJackpot",
                                             .Body = PoolRecord::Request::Nothing,
                                             .Answer = PoolRecord::Message::Machine,
                                             .Event = "RurozerorGetJackPot",
                                             .Tiers = Tiers};
    // Its feature command (FeatureRecord): the collect of the borders.
    static constexpr FeatureRecord Feature{.Command = "zoveDovoFeature"};
    static constexpr std::array<std::array<std::uint32_t, Tiers>, MaxLevel> TierWeights = {{
        {{85, 15, 0, 0}},
        {{65, 28, 7, 0}},
        {{50, 32, 14, 4}},
    }};

    // The value the room reply's saved border list holds for a border of `level` (1 to MaxLevel).
    static constexpr std::int32_t SavedOfLevel(std::int32_t level) { return ScatterSymbol + level; }
    // The level a saved border list's value stands for; 0 for any other value.
    static constexpr std::int32_t LevelOfSaved(std::int32_t value) {
        return value > ScatterSymbol && value <= ScatterSymbol + MaxLevel ? value - ScatterSymbol : 0;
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
