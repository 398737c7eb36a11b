#pragma once
// Machine 35, Reridovi, as both sides count it: a line machine of five reels of three rows and 25 pay lines whose wild
// (11) turns its whole reel wild, with a scatter (12) that pays anywhere: three scatters or more win 8 free spins. Pays
// are multiples of the line bet, scatter pays multiples of the whole bet; lumora-rtp prints its return to player.
//
// A reel whose window shows the wild on any row is a wild column for the spin: the spin pays it as a reel of wilds, and
// the reply's symbols show it so. In free spins a column stays to the series' end (the series starts without any); a
// wild under a standing column makes nothing new. The columns a spin makes (reels it turns wild that were not already)
// pay a pool of "reriDoviJackpot": all five the grand pool, four the major. The pools are listed smallest first; a
// jackpot result's type is the pool it paid (0 major, 1 grand).

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/Window.h"

namespace slotdef {

class Rules_Reridovi {
public:
    static constexpr int Code = 35;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::JackpotInSeries,
        FeaturePath::LargestScatterCount,     FeaturePath::TopPoolTier,
        FeaturePath::LowestPoolTier,          FeaturePath::SeriesAtEveryBet};
    static constexpr std::int32_t WildSymbol = 11;
    static constexpr std::int32_t ScatterSymbol = 12;
    static constexpr const char* PoolCommand = "reriDoviJackpot";
    static constexpr int Tiers = 2;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{
        .Name = "reridovi", .Command = PoolCommand, .Event = "ReriDoviGetJackPot", .Tiers = Tiers};
    // The jackpot result types: the pool each pays, its place in the server's list.
    static constexpr std::int32_t MajorType = 0;
    static constexpr std::int32_t GrandType = 1;
    // Columns made by one spin that pay each pool.
    static constexpr int GrandColumns = 5;
    static constexpr int MajorColumns = 4;

    // The reels of `window` that show the wild on a row, ascending.
    static std::vector<std::int32_t> ColumnReels(const Window& window) {
        return window.ReelsShowing(WildSymbol, 0, window.Reels - 1);
    }

    // Every cell of each reel of `reels` becomes the wild (reels outside the window are skipped).
    static void Cover(Window& window, const std::vector<std::int32_t>& reels) { window.FillReels(reels, WildSymbol); }

    // The reels of `drawn` that are not in `standing`: the columns a spin makes.
    static std::vector<std::int32_t> NewColumns(const std::vector<std::int32_t>& drawn,
                                                const std::vector<std::int32_t>& standing) {
        std::vector<std::int32_t> made;
        for (const auto reel : drawn) {
            if (std::find(standing.begin(), standing.end(), reel) == standing.end()) made.push_back(reel);
        }
        return made;
    }

    // The jackpot type `made` new columns pay; none below MajorColumns.
    static std::optional<std::int32_t> JackpotOf(std::size_t made) {
        if (made >= static_cast<std::size_t>(GrandColumns)) return GrandType;
        if (made >= static_cast<std::size_t>(MajorColumns)) return MajorType;
        return std::nullopt;
    }
};

}  // namespace slotdef
