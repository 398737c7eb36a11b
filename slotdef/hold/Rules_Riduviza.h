#pragma once
// Machine 68, Riduviza, as both sides count it: five reels of three rows, 25 pay lines, a wild (11), a scatter (12)
// that pays anywhere, the random symbol 13, which shows one of the symbols 1 to 9 (the same on every cell of a
// window; the reply names it in rand_element), and the gift chip 10, which shows a chip drawn by weight from the chip
// table of ids 15 to 27. A chip's NName holds name_multiplier_weight; every chip is worth its multiplier times the
// whole bet, a fraction (0.5) rounded to the nearest coin, a half to the even neighbour (0.5 x 25 pays 12), as the
// client shows it. There is no jackpot chip or pool.
//
// Six chips or more open three re-spins in which the chips hold; a new chip sets them back to three. A series opens
// at level 0. When no re-spin is left the chips are collected once each; a grid full of chips pays them at its
// level's multiplier (2, 3, then 5) and, below the last level, opens three re-spins again on a clear grid at the
// next level, which the reply names (feature_mode). Three scatters or more win 8 free spins on the free-spin strips
// (more chips), one kind, which may hold re-spins of their own; a spin that wins both plays the re-spins first.
// Pays are multiples of the line bet, scatter pays multiples of the whole bet; lumora-rtp prints its return to
// player.

#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/ReplyChipRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Riduviza {
public:
    static constexpr int Code = 68;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::FullGridInFreeSpins, FeaturePath::FeatureOnLastFreeSpin,
        FeaturePath::LargestScatterCount, FeaturePath::SeriesAtEveryBet};
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    static constexpr std::int32_t WildId = 11;
    static constexpr std::int32_t ScatterId = 12;
    static constexpr std::int32_t GiftChip = 10;
    static constexpr std::int32_t RandomSymbol = 13;
    static constexpr std::int32_t FirstChip = 15;
    static constexpr std::int32_t LastChip = 27;

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("GiftChip", GiftChip, SymbolType::Plain),
        Restated::Symbol("RandomSymbol", RandomSymbol, SymbolType::Plain),
        Restated::Symbol("FirstChip", FirstChip, SymbolType::Plain),
        Restated::Symbol("LastChip", LastChip, SymbolType::Plain),
    };

    // The chips its replies show (ReplyChipRecord): value chips only.
    static constexpr ReplyChipRecord ReplyChips{.ValueChip = FirstChip};
};

}  // namespace slotdef
