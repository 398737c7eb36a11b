#pragma once
// Machine 79, Rurozidu: two grids of five reels of four rows, the base grid (whole reels spin, 25 pay lines) and the
// re-spin grid (each cell spins alone). The base grid has a wild (11) on reels 2 to 4, the scatter (12) that pays
// anywhere and the chip 13. Cells are numbered as the server lists a window: cell reel + Reels x row, rows from the
// top. Each bet keeps the cells of the chips its base grid shows; at every base spin at that bet each kept chip
// rises one row (cell - Reels), the top row's leaving the grid, and every chip the spin lands is kept with them.
// TriggerChips chips on the base grid open ReSpins re-spins on the re-spin grid, where every chip holds a value chip
// drawn by weight from the chip table (ids 15 to 31, each worth its multiplier times the whole bet, and the special
// chip 32; a chip's NName holds name_multiplier_weight) and every other cell spins alone on the cell strip
// (CellStrip, 2.6.4.1.7.13.5.10.3.9.8 read from its last id): it stops on a position drawn uniformly and lands its
// symbol, the strip's chip as a value chip drawn by weight. A new chip sets the re-spins back to ReSpins and a full
// grid (twenty chips) ends them. Before the chips are paid the special chip absorbs the others: it pays the sum of
// their coins besides them, and every chip is collected. A full base grid is collected at once. Three scatters or
// more win 8 free spins on the free-spin strips (more chips), started after any re-spins. Pays are multiples of the
// line bet, scatter pays multiples of the whole bet. lumora-rtp prints its return to player.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/ReplyChipRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Rurozidu {
public:
    static constexpr int Code = 79;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{
        FeaturePath::FreeSpinsWithReSpins, FeaturePath::RetriggerOnLastFreeSpin, FeaturePath::FullGridInFreeSpins,
        FeaturePath::LargestScatterCount, FeaturePath::SeriesAtEveryBet};
    static constexpr int Reels = 5;
    static constexpr int Rows = 4;
    static constexpr int Cells = Reels * Rows;
    // The two grids: the base grid and the re-spin grid.
    static constexpr int Grids = 2;
    static constexpr std::int32_t FirstPlain = 1;
    static constexpr std::int32_t LastPlain = 10;
    static constexpr std::int32_t WildSymbol = 11;
    static constexpr std::int32_t ScatterSymbol = 12;
    // The strips' chip, whose value is not drawn yet.
    static constexpr std::int32_t ChipSymbol = 13;
    // The random symbol, shown as the face the reply names (rand_element).
    static constexpr std::int32_t RandomSymbol = 14;
    // The value chips: FirstChip to LastOrdinaryChip pay their multiplier x the bet; SpecialChip absorbs them.
    static constexpr std::int32_t FirstChip = 15;
    static constexpr std::int32_t LastOrdinaryChip = 31;
    static constexpr std::int32_t SpecialChip = 32;
    static constexpr int TriggerChips = 6;
    static constexpr int ReSpins = 3;
    // The cell strip every re-spin cell spins on, written as "."-separated ids and read from the last (a cell reel
    // holds 8, 9, 3, ... 2 from the bottom up): ten plain symbols and the strips' chip, its only chip. The client's
    // cell reels scroll through it and the server lands each free cell on it.
    static constexpr std::string_view CellStrip = "2.6.4.1.7.13.5.10.3.9.8";

    static bool ValueChip(std::int32_t id) { return id >= FirstChip && id <= SpecialChip; }
    static bool InGrid(std::int32_t cell) { return cell >= 0 && cell < Cells; }
    // The reel of a cell, and its row counted from the bottom (as the client's reels hold them).
    static int ReelOf(std::int32_t cell) { return cell % Reels; }
    static int RowFromBottom(std::int32_t cell) { return Rows - 1 - cell / Reels; }

    // The kept chips after they rise one row: each cell moves up a row (cell - Reels) and the top row's leave; the
    // cells outside the grid are dropped. Ascending order.
    static std::vector<std::int32_t> Risen(const std::vector<std::int32_t>& kept) {
        std::vector<std::int32_t> risen;
        for (const std::int32_t cell : kept) {
            if (InGrid(cell) && cell >= Reels) risen.push_back(cell - Reels);
        }
        std::sort(risen.begin(), risen.end());
        risen.erase(std::unique(risen.begin(), risen.end()), risen.end());
        return risen;
    }

    // The special chip's value: the sum of the coins of the other chips it absorbs (0 when it has none), at most
    // MaxSpecialValue, the most a room reply carries.
    static constexpr std::int64_t MaxSpecialValue = std::numeric_limits<std::int32_t>::max();
    static std::int64_t Absorbed(const std::vector<std::int64_t>& otherChipCoins) {
        std::int64_t sum = 0;
        for (const std::int64_t coins : otherChipCoins) sum = std::min(MaxSpecialValue, sum + std::max<std::int64_t>(0, coins));
        return sum;
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("FirstPlain", FirstPlain, SymbolType::Plain),
        Restated::Symbol("LastPlain", LastPlain, SymbolType::Plain),
        Restated::Symbol("ChipSymbol", ChipSymbol, SymbolType::Plain),
        Restated::Symbol("RandomSymbol", RandomSymbol, SymbolType::Plain),
        Restated::Symbol("FirstChip", FirstChip, SymbolType::Plain),
        Restated::Symbol("LastOrdinaryChip", LastOrdinaryChip, SymbolType::Plain),
        Restated::Symbol("SpecialChip", SpecialChip, SymbolType::Plain),
    };

    // The chips its replies show (ReplyChipRecord): four rows, value chips only.
    static constexpr ReplyChipRecord ReplyChips{.ValueChip = FirstChip};
};

}  // namespace slotdef
