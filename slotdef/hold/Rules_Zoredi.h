#pragma once
// Machine 33, Zoredi, as both sides know it: five reels of three rows, 25 pay lines, a wild (10), a scatter (11) that
// pays anywhere, and the generic chip symbol 12, which shows a chip drawn by weight from the chip table of ids 16 to
// 28. A chip's NName holds name_multiplier_weight: the value chips 16 to 25 are worth their multiplier times the whole
// bet, the jackpot chips 26, 27 and 28 (named after their tiers) pay the mini, minor and major pools. Six chips or more
// open three re-spins in which the chips hold; a new chip sets them back to three; the series ends with no re-spin left
// or a full grid, which also pays the grand pool. Pays are multiples of the line bet, scatter pays multiples of the
// whole bet; lumora-rtp prints its return to player.
//
// Three scatters or more win free spins that open the box pick: the server draws either three re-spins with no chip
// held or free spins of mode 2, 3 or 4, whose count replaces the 8 won; each mode turns the reels on its FreeSpinSet
// (one, two and three wilds more a reel). Its four jackpot pools, which machine 34 (DozarOzodaru) shares, are paid in
// proportion to the bet.

#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/FeatureRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/ReplyChipRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Zoredi {
public:
    static constexpr int Code = 33;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::FullGridInFreeSpins,   FeaturePath::JackpotInSeries,
        FeaturePath::LargestScatterCount,     FeaturePath::TopPoolTier,           FeaturePath::LowestPoolTier,
        FeaturePath::SeriesAtEveryBet,        FeaturePath::EveryDrawnFreeSpinType};
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{.Name = "zoredi", .Command = "zorediJackpot", .Event = "ZorediGetJackPot"};
    // Its chips: the chip table's ids, FirstChip to LastChip, that the chip symbol shows (the server draws them from
    // the definition's chip table).
    static constexpr std::int32_t FirstChip = 16;
    static constexpr std::int32_t LastChip = 28;

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("FirstChip", FirstChip, SymbolType::Plain),
        Restated::Symbol("LastChip", LastChip, SymbolType::Plain),
    };

    // The chips its replies show (ReplyChipRecord): the mini, minor and major chips; the grand is a full grid.
    static constexpr ReplyChipRecord ReplyChips{.ValueChip = FirstChip, .Jackpots = {{{26, 0}, {27, 1}, {28, 2}}}};
    // Its feature command (FeatureRecord): the box pick.
    static constexpr FeatureRecord MiniGame{.Command = "zorediMiniGame", .Logged = FeatureRecord::Log::Short};
};

}  // namespace slotdef
