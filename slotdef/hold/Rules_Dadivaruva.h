#pragma once
// Machine 38, Dadivaruva, as both sides count it: five reels of three rows paying 243 ways. Symbol 11 is the wild,
// three cells tall on reels 2 to 5 (runs of three on the strips): a column that shows in a reel's window of a paid or
// free spin slides to cover the whole reel before the window pays. The scatter 10 pays anywhere: three or more win 10
// free spins on the free-spin strips, whose chips hold nothing. Symbol 12 on the strips is the generic chip, shown as a
// chip drawn by weight from the chips 16 to 29 (a chip's NName holds name_multiplier_weight; 16 to 25 value chips worth
// their multiplier times the bet, 26 to 29 the mini, minor, major and grand jackpot chips of the "dadivaruvaJackpot"
// pools).
//
// Three chips or more in one row of a paid spin open three re-spins in which the chips of that row gather onto
// neighbouring reels and are linked (slotdef::LinkedChips); chips that land next to the linked group join it, set the
// re-spins back to three and raise the cell multipliers of the chips linked before (up to x5). When no re-spin is left,
// or every cell holds a chip, the linked chips are collected: a linked value chip pays bet x (multiplier + cell
// multiplier - 1), a linked jackpot chip bet x cell multiplier and its pool (the pool reported times the whole first
// bet steps of the bet). Pays are multiples of the bet divided by BaseBet, scatter pays multiples of the whole bet;
// lumora-rtp prints its return to player.

#include <array>
#include <cstdint>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/PoolRecord.h"
#include "slotdef/ReplyChipRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Dadivaruva {
public:
    static constexpr int Code = 38;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::FreeSpinsWithReSpins, FeaturePath::RetriggerOnLastFreeSpin,
        FeaturePath::JackpotInSeries,      FeaturePath::LargestScatterCount,
        FeaturePath::TopPoolTier,          FeaturePath::LowestPoolTier,
        FeaturePath::SeriesAtEveryBet};
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;
    static constexpr int Cells = Reels * Rows;
    static constexpr std::int32_t Column = 11;
    static constexpr std::int32_t ChipBlank = 12;
    static constexpr std::int32_t FirstChip = 16;
    static constexpr std::int32_t LastValueChip = 25;
    static constexpr std::int32_t LastChip = 29;
    // The jackpot chips, smallest tier first (the pools' order: mini, minor, major, grand).
    static constexpr std::array<std::int32_t, 4> JackpotChips = {{26, 27, 28, 29}};
    static constexpr int Tiers = 4;
    static constexpr const char* PoolCommand = "dadivaruvaJackpot";
    // Its jackpot pools: how the client asks for them and reads the answer (PoolRecord).
    static constexpr PoolRecord JackpotPools{
        .Name = "dadivaruva", .Command = PoolCommand, .Event = "DadivaruvaGetJackpot", .Tiers = Tiers};
    // Chips in one row that open a series, its re-spins, and the highest cell multiplier a chip rises to.
    static constexpr int RowChips = 3;
    static constexpr int ReSpins = 3;
    static constexpr std::int32_t MaxCellMultiplier = 5;

    static constexpr bool IsChip(std::int32_t id) { return id >= FirstChip && id <= LastChip; }
    static constexpr bool IsJackpotChip(std::int32_t id) { return id > LastValueChip && id <= LastChip; }
    // The pool a jackpot chip pays (0 mini to 3 grand), -1 for another symbol.
    static constexpr int TierOf(std::int32_t id) { return IsJackpotChip(id) ? id - JackpotChips[0] : -1; }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("ChipBlank", ChipBlank, SymbolType::Plain),
        Restated::Symbol("FirstChip", FirstChip, SymbolType::Plain),
        Restated::Symbol("LastValueChip", LastValueChip, SymbolType::Plain),
        Restated::Symbol("LastChip", LastChip, SymbolType::Plain),
        Restated::Symbol("JackpotChips[0]", JackpotChips[0], SymbolType::Plain),
        Restated::Symbol("JackpotChips[1]", JackpotChips[1], SymbolType::Plain),
        Restated::Symbol("JackpotChips[2]", JackpotChips[2], SymbolType::Plain),
        Restated::Symbol("JackpotChips[3]", JackpotChips[3], SymbolType::Plain),
    };

    // The chips its replies show (ReplyChipRecord): the mini to the grand; only the linked cells, those whose reply
    // multiplier is 1 or more, are collected.
    static constexpr ReplyChipRecord ReplyChips{
        .ValueChip = FirstChip,
        .Jackpots = {{{JackpotChips[0], 0}, {JackpotChips[1], 1}, {JackpotChips[2], 2}, {JackpotChips[3], 3}}},
        .LinkedCellsAlone = true};
};

}  // namespace slotdef
