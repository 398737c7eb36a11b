#pragma once
// Machine 25, Vivedadazadive: five reels of three rows paying 243 ways, the scatter 15 and the wild 16. The symbols 5
// to 14 pay in pairs (5 with 6, 7 with 8, 9 with 10, 11 with 12, 13 with 14; the second member pays as the first, the
// definition's <PaysAs> traits). Pays are multiples of the bet divided by BaseBet.
//
// The scatters count anywhere, with one more for every reel that shows a wild once a scatter shows: 3 or more pay their
// row (BonusAmount in bets times BaseBet), multiplied by the cells that the scatters and wilds fill on each reel
// holding two or more, and start 8, 10 or 15 free spins (the definition's scatter rules for that count). A scatter pay
// with a second member (6, 8, 10, 12 or 14) on both the first and the last reel shows a line worth twice the bet
// besides; symbol 17 is that line's picture and never lands.
//
// Reels 2 to 4 carry a stack of wilds, and a reel filled with wilds holds through re-spins: a spin outside the series
// that shows one opens ReSpinsOpened re-spins, a re-spin that fills one more reel holds it too and awards ReSpinsAdded
// more, and partly wild reels spin again. Free spins won by the opening spin or a re-spin start once the re-spins are
// over, their total opening with the last re-spin's win. Wilds are not held through free spins.
//
// A window is given as a cell reader: cell(reel, row) with rows from the top, ids as the definition's.

#include <cstdint>
#include <functional>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Vivedadazadive {
public:
    static constexpr int Code = 25;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{FeaturePath::FreeSpinsWithReSpins, FeaturePath::ReSpinWinsFreeSpins,
                                                    FeaturePath::RetriggerOnLastFreeSpin,
                                                    FeaturePath::LargestScatterCount, FeaturePath::SeriesAtEveryBet};
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    static constexpr std::int32_t ScatterSymbol = 15;
    static constexpr std::int32_t WildSymbol = 16;
    // The sprite of the wild, by which the client tells a held reel's copies, and the symbol whose picture is the
    // first-and-last-reel line's icon (it never lands).
    static constexpr const char* WildSprite = "16";
    static constexpr std::int32_t EndReelsLineSymbol = 17;
    static constexpr std::int32_t FirstPaired = 5;
    static constexpr std::int32_t LastPaired = 14;
    // The first-and-last-reel line pays this many bets.
    static constexpr std::int64_t EndReelsLineBets = 2;

    static constexpr int ReSpinsOpened = 2;
    // A re-spin that fills one more reel awards this many more.
    static constexpr int ReSpinsAdded = 1;

    using CellOf = std::function<std::int32_t(int reel, int row)>;

    // The pair (1 to 5) of a symbol id; 0 for an id outside the pairs.
    static constexpr int PairOf(std::int32_t id) {
        return id >= FirstPaired && id <= LastPaired ? (id - FirstPaired) / 2 + 1 : 0;
    }
    // The symbol a pair's members pay as (its first member).
    static constexpr std::int32_t PaysAs(std::int32_t id) { return PairOf(id) > 0 ? id - (id - FirstPaired) % 2 : id; }
    static constexpr bool IsSecondMember(std::int32_t id) { return PairOf(id) > 0 && (id - FirstPaired) % 2 == 1; }
    // Two ids that pay alike: the same id, or members of one pair.
    static constexpr bool PayAlike(std::int32_t a, std::int32_t b) {
        return a == b || (PairOf(a) > 0 && PairOf(a) == PairOf(b));
    }

    // The scatter count: every scatter, and once any shows, one more for each reel that shows a wild.
    static int ScatterCount(const CellOf& cell, const std::function<bool(std::int32_t)>& isScatter,
                            const std::function<bool(std::int32_t)>& isWild) {
        int scatters = 0, wildReels = 0;
        for (int reel = 0; reel < Reels; ++reel) {
            bool wild = false;
            for (int row = 0; row < Rows; ++row) {
                const auto id = cell(reel, row);
                scatters += isScatter(id) ? 1 : 0;
                wild = wild || isWild(id);
            }
            wildReels += wild ? 1 : 0;
        }
        return scatters > 0 ? scatters + wildReels : 0;
    }

    // The scatter pay's multiplier: the product, over the reels, of the cells a scatter or a wild fills on the
    // reel where they are two or more.
    static std::int64_t ScatterMultiplier(const CellOf& cell, const std::function<bool(std::int32_t)>& counted) {
        std::int64_t product = 1;
        for (int reel = 0; reel < Reels; ++reel) {
            int n = 0;
            for (int row = 0; row < Rows; ++row) n += counted(cell(reel, row)) ? 1 : 0;
            if (n >= 2) product *= n;
        }
        return product;
    }

    // Both the first and the last reel show a second member.
    static bool EndReelsLine(const CellOf& cell) {
        const auto shows = [&](int reel) {
            for (int row = 0; row < Rows; ++row)
                if (IsSecondMember(cell(reel, row))) return true;
            return false;
        };
        return shows(0) && shows(Reels - 1);
    }

    // The reels (bit r = reel r) whose every row shows a wild.
    static unsigned WildReels(const CellOf& cell, const std::function<bool(std::int32_t)>& isWild) {
        unsigned reels = 0;
        for (int reel = 0; reel < Reels; ++reel) {
            bool full = true;
            for (int row = 0; row < Rows && full; ++row) full = isWild(cell(reel, row));
            if (full) reels |= 1u << reel;
        }
        return reels;
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("EndReelsLineSymbol", EndReelsLineSymbol, SymbolType::Plain),
        Restated::Symbol("FirstPaired", FirstPaired, SymbolType::Plain),
        Restated::Symbol("LastPaired", LastPaired, SymbolType::Plain),
    };
};

}  // namespace slotdef
