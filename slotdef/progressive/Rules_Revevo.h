#pragma once
// Machine 49, Revevo, as both sides count it: five reels of three rows paying 243 ways, the wild 11 on reels 1 to 3,
// the shield 12 and the gold shield 13, which pays as the shield, and the scatter 14: 3, 4 or 5 start 8, 10 or 12 free
// spins and pay 1, 2 or 6 times the bet. Pays are multiples of the bet divided by BaseBet; lumora-rtp prints its return
// to player.
//
// The shield 12 and the gold shield 13 pay as one class, and a way of that class counts every reel that shows one of
// them anywhere, also after a reel that broke the run. Gold shields are counted per row: the most in one row win a
// jackpot from the machine's four "revevoJackpot" pools (three the mini, four the minor, five the major, five in the
// middle row the grand), paid in proportion to the bet, whose coins reach the player by a coin update of their own. In
// free spins reels 1, 2 and 3 show reel 2's free-spin strip as one column under reel 1's lead; its shields count once,
// on reel 1 (so the linked reels' free-spin strips are written alike).

#include <array>
#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/LinkedReels.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Revevo {
public:
    static constexpr int Code = 49;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::JackpotInSeries,
        FeaturePath::LargestScatterCount,     FeaturePath::TopPoolTier,
        FeaturePath::LowestPoolTier,          FeaturePath::SeriesAtEveryBet};
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    static constexpr std::int32_t Shield = 12;
    static constexpr std::int32_t GoldShield = 13;
    // The pools, smallest first (pool index 0 mini to 3 grand).
    static constexpr int Tiers = 4;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{
        .Name = "revevo", .Command = "revevoJackpot", .Event = "RevevoGetJackPot", .Tiers = Tiers};
    static constexpr int NoJackpot = -1;
    // The fewest gold shields in one row that win the mini pool.
    static constexpr int FewestForJackpot = 3;

    static LinkedReels FreeSpinReels() { return LinkedReels({0, 1, 1, 1, 4}, {0, 2, 2, 2, 4}); }

    static constexpr bool IsShieldClass(std::int32_t id) { return id == Shield || id == GoldShield; }
    // Whether a reel's gold shields are counted for the rows: every reel, in free spins the linked column once.
    static bool CountsShields(int reel, bool inFree) { return !inFree || !FreeSpinReels().IsFollower(reel); }

    // The gold shields per row of a window whose cell (reel, row) `at` gives, on the reels that count them.
    template <typename At>
    static std::array<int, Rows> ShieldsPerRow(At at, bool inFree) {
        std::array<int, Rows> rows{};
        for (int reel = 0; reel < Reels; ++reel) {
            if (!CountsShields(reel, inFree)) continue;
            for (int row = 0; row < Rows; ++row) {
                if (at(reel, row) == GoldShield) ++rows[static_cast<std::size_t>(row)];
            }
        }
        return rows;
    }

    // The pool the rows' gold shields win (0 mini to 3 grand), NoJackpot for none.
    static int JackpotPool(const std::array<int, Rows>& rows) {
        int most = 0;
        for (const int count : rows) most = count > most ? count : most;
        if (most < FewestForJackpot) return NoJackpot;
        if (most >= Reels && rows[Rows / 2] >= Reels) return Tiers - 1;
        return most - FewestForJackpot;
    }
    // A pool index as the jackpot type of a jackpot result (grand 0, major 1, minor 2, mini 3).
    static constexpr std::int32_t TypeOfPool(int pool) { return Tiers - 1 - pool; }

    // The reels a way of the shield class counts, from reel 0: a reel whose way cell matches (`matches`: the
    // class, a wild or a wild-scatter) counts while no earlier reel broke the run; a reel that shows the class
    // anywhere (`holdsClass`) counts always.
    template <typename Matches, typename HoldsClass>
    static int ClassCount(int reels, Matches matches, HoldsClass holdsClass) {
        int count = 0;
        bool broken = false;
        for (int reel = 0; reel < reels; ++reel) {
            const bool match = matches(reel);
            if (!match) broken = true;
            if ((match && !broken) || holdsClass(reel)) ++count;
        }
        return count;
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("Shield", Shield, SymbolType::Plain),
        Restated::Symbol("GoldShield", GoldShield, SymbolType::Plain),
    };
};

}  // namespace slotdef
