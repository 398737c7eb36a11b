#pragma once
// Machine 22, Ridaduv: five reels of four rows, 25 pay lines, a held symbol (1), a wild (10) and a scatter (11) that
// pays anywhere. Pays are multiples of the line bet, scatter pays multiples of the whole bet.
//
// A base spin that shows TriggerCells symbols 1 and wilds or more opens ReSpins sticky re-spins: every symbol 1 and
// every wild (a wild-scatter holds as the wild) holds its cell, and each re-spin draws the other cells from the normal
// strips, pays its lines with the held cells in place and holds the symbols 1 and wilds that land on free cells. The
// series ends when its re-spins are used up or when all 20 cells hold; a spin that opens the series on a full grid ends
// it at once (the reply still names the re-spins it won, and the client ends them before the first). A new held cell
// gives no re-spin back. Three scatters or more win 10 free spins, in a re-spin too, and they start once the re-spins
// are over; free spins open no re-spins of their own. Free spins won with the opening spin or in a re-spin open their
// total with the series' coins (the opening spin's win and every re-spin's).
//
// The held cells of a running series travel in the room reply's sticky list: 20 numbers, row by row from the top row,
// each row from the first reel (entry r x 5 + c is reel c, row 3 - r counted from the bottom); 0 an empty cell, 1
// symbol 1 held, 10 the wild held.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "slotdef/FeaturePathRecord.h"
#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Ridaduv {
public:
    static constexpr int Code = 22;
    // The feature paths its tests steer it along (FeaturePathRecord).
    static constexpr FeaturePathRecord FeaturePaths{FeaturePath::FreeSpinsWithReSpins, FeaturePath::ReSpinWinsFreeSpins,
                                                    FeaturePath::RetriggerOnLastFreeSpin,
                                                    FeaturePath::LargestScatterCount, FeaturePath::SeriesAtEveryBet};
    static constexpr std::int32_t HeldSymbol = 1;
    static constexpr std::int32_t WildSymbol = 10;
    static constexpr int Reels = 5;
    static constexpr int Rows = 4;
    static constexpr int Cells = Reels * Rows;
    // A base spin that shows this many held symbols or more opens the re-spins, ReSpins of them.
    static constexpr int TriggerCells = 6;
    static constexpr std::int32_t ReSpins = 3;

    // The sticky list's entry of the cell on `reel`, `row` counted from the bottom.
    static constexpr int ListIndex(int reel, int row) { return (Rows - 1 - row) * Reels + reel; }

    // What a sticky-list entry holds: symbol 1 or the wild; none for an empty cell or a value that is neither.
    static std::optional<std::int32_t> HeldOf(std::int64_t value) {
        if (value == HeldSymbol || value == WildSymbol) return static_cast<std::int32_t>(value);
        return std::nullopt;
    }

    // A list of the held cells (none when it is not Cells long), by entry.
    static std::optional<std::array<std::int32_t, Cells>> ReadList(const std::vector<std::int32_t>& list) {
        if (list.size() != static_cast<std::size_t>(Cells)) return std::nullopt;
        std::array<std::int32_t, Cells> held{};
        for (int i = 0; i < Cells; ++i) held[static_cast<std::size_t>(i)] = HeldOf(list[static_cast<std::size_t>(i)]).value_or(0);
        return held;
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("HeldSymbol", HeldSymbol, SymbolType::Plain),
    };
};

}  // namespace slotdef
