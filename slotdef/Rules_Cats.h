#pragma once
// Machine 15, Cats (shown as Zodo), as both sides count it: the scatter 15 counts as two scatters, 16 as one (the
// weights are the definition's traits, slotdef::MachineTraits), and the pay symbols 1 to 10 pair as (1, 2),
// (3, 4) ... (9, 10). The cells of a listed win are counted on every reel of the win's rows from the first until a
// cell that does not count: a member of the win symbol's pair counts two for the odd member and one for the other,
// the symbol itself or a wild one counts one, and in a win that holds a member of its pair each wild 17 counts one
// more.

#include <cstddef>
#include <cstdint>

#include "slotdef/Window.h"

namespace slotdef {

class Rules_Cats {
public:
    static constexpr std::int32_t LastPairSymbol = 10;
    static constexpr std::int32_t DoubleScatter = 15;
    static constexpr std::int32_t Scatter = 16;
    static constexpr std::int32_t Wild = 17;

    // True for the ids that have a pair (1 to 10).
    static constexpr bool IsPairSymbol(std::int32_t id) { return id >= 1 && id <= LastPairSymbol; }
    // True when both are pay symbols of the same pair.
    static constexpr bool SamePair(std::int32_t a, std::int32_t b) {
        return IsPairSymbol(a) && IsPairSymbol(b) && (a + 1) / 2 == (b + 1) / 2;
    }

    // The cells counted for a win of `symbol` whose cells are `rows` (one row from the top per reel, `reels` of
    // them from reel 0); `isWild(reel, row)` tells a cell of a wild type. A row outside the window or a cell
    // without a symbol ends the count.
    template <class IsWild>
    static int CountedCells(const Window& window, std::int32_t symbol, const std::int32_t* rows, std::size_t reels,
                            IsWild isWild) {
        int count = 0;
        int wilds = 0;
        bool pairWin = false;
        for (std::size_t reel = 0; reel < reels && reel < static_cast<std::size_t>(window.Reels); ++reel) {
            const std::int32_t row = rows[reel];
            if (row < 0 || row >= window.Rows) break;
            const int at = static_cast<int>(reel);
            const std::int32_t id = window.At(at, row);
            if (id == Window::NoSymbol) break;
            if (SamePair(id, symbol)) {
                count += id % 2 == 1 ? 2 : 1;
                pairWin = true;
            } else if (id == symbol || isWild(at, row)) {
                ++count;
                if (id == Wild) ++wilds;
            } else {
                break;
            }
        }
        return count + (pairWin ? wilds : 0);
    }
};

}  // namespace slotdef
