#pragma once
// Machine 60, Vivuve, as both sides count it: five reels of three rows, 25 pay lines, a wild (10), a scatter (11) that
// pays anywhere, and the chip blank 12, which always shows a chip drawn by weight from the chip table of ids 13 to 28.
// A chip's NName holds name_multiplier_weight: the value chips 13 to 25 are worth their multiplier times the whole bet,
// the jackpot chips 26, 27 and 28 (named after their tiers) pay the mini, minor and major pools. The chips come in
// three colours: 13 to 17, 18 to 22 and 23 to 28. Six chips or more open three re-spins in which the chips hold; a new
// chip sets them back to three; the series ends with no re-spin left or a full grid, which also pays the grand pool.
// Three scatters or more (reel 0 carries two) win 8 free spins on the same strips, in which every chip that lands in
// the middle row pays at once (a jackpot chip its pool), before the series it may open. Pays are multiples of the line
// bet, scatter pays multiples of the whole bet; lumora-rtp prints its return to player.
//
// Its pools run from the smallest (tier 0 mini, 1 minor, 2 major, 3 grand), paid in proportion to the bet over the
// first bet step; its replies type them as every chip machine's do (ChipJackpotTypes, grand 0 to mini 3).

#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/ReplyChipRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Vivuve {
public:
    static constexpr int Code = 60;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::FreeSpinsWithReSpins, FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::FullGridInFreeSpins,
        FeaturePath::JackpotInSeries,      FeaturePath::LargestScatterCount,     FeaturePath::TopPoolTier,
        FeaturePath::LowestPoolTier,       FeaturePath::SeriesAtEveryBet};
    static constexpr int Tiers = 4;
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "vivuve",
                                             .Command = "vivuveJackpot",
                                             .Answer = PoolRecord::Message::Machine,
                                             .Event = "VivuveGetJackpot",
                                             .Tiers = Tiers};
    // The jackpot chips and the pool each stands for (there is no grand chip: a full grid wins the grand).
    static constexpr std::int32_t MiniChip = 26;
    static constexpr std::int32_t MinorChip = 27;
    static constexpr std::int32_t MajorChip = 28;
    static constexpr int GrandTier = Tiers - 1;
    // Its chips: the chip table's ids, FirstChip to LastChip, that the chip blank shows (the server draws them from the
    // definition's chip table).
    static constexpr std::int32_t FirstChip = 13;
    static constexpr std::int32_t LastChip = 28;

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("FirstChip", FirstChip, SymbolType::Plain),
        Restated::Symbol("LastChip", LastChip, SymbolType::Plain),
    };

    // The chips its replies show (ReplyChipRecord): the server lists the grand as 0, the mini as 3.
    static constexpr ReplyChipRecord ReplyChips{.ValueChip = FirstChip,
                                                .Jackpots = {{{MiniChip, 3}, {MinorChip, 2}, {MajorChip, 1}}}};
};

}  // namespace slotdef
