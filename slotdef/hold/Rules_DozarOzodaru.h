#pragma once
// Machine 34, DozarOzodaru, as both sides know it: Zoredi's five reels of three rows and 25 pay lines with a wider chip
// table. The generic chip symbol 12 shows a chip drawn by weight from the ids 16 to 33; a chip's NName holds
// name_multiplier_weight_weight2, the second weight being the draw on the giant reel of the free spins. The value chips
// 16 to 25 and 29 to 33 are worth their multiplier times the whole bet, the jackpot chips 26, 27 and 28 pay the mini,
// minor and major pools; six chips or more open three re-spins in which the chips hold, and a full grid also pays the
// grand pool. Pays are multiples of the line bet, scatter pays multiples of the whole bet; lumora-rtp prints its return
// to player.
//
// Three scatters or more open free spins, in which reels 1 to 3 turn as one giant reel: the symbol reel 1 shows in its
// bottom row covers their nine cells and pays on every line through them (a generic chip there is drawn by the second
// weights, the same chip on every covered cell). The free-spin strips carry neither scatters nor chips.
//
// Its four jackpot pools are those of machine 33 (Zoredi): the same command and answer under a tile name of its own.

#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/ReplyChipRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_DozarOzodaru {
public:
    static constexpr int Code = 34;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{FeaturePath::JackpotInSeries, FeaturePath::LargestScatterCount,
                                                    FeaturePath::TopPoolTier, FeaturePath::LowestPoolTier,
                                                    FeaturePath::SeriesAtEveryBet};
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "magic", .Command = "zorediJackpot", .Event = "ZorediGetJackPot"};
    // Its chips: the chip table's ids, FirstChip to LastChip, that the chip symbol shows (the server draws them from
    // the definition's chip table).
    static constexpr std::int32_t FirstChip = 16;
    static constexpr std::int32_t LastChip = 33;

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("FirstChip", FirstChip, SymbolType::Plain),
        Restated::Symbol("LastChip", LastChip, SymbolType::Plain),
    };

    // The chips its replies show (ReplyChipRecord): the mini, minor and major chips; the grand is a full grid.
    static constexpr ReplyChipRecord ReplyChips{.ValueChip = FirstChip, .Jackpots = {{{26, 0}, {27, 1}, {28, 2}}}};
};

}  // namespace slotdef
