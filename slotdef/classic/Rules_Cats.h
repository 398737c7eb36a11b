#pragma once
// Machine 15, Cats (shown as Zodo): five reels of three rows paying 243 ways (lines or ways as the definition says), a
// wild (17), two scatters anywhere (15, on the middle three reels, counts as two scatters, 16 as one; 3, 4 or 5 start
// 8, 10 or 15 free spins), and five pairs of pay symbols (1 and 2, 3 and 4, 5 and 6, 7 and 8, 9 and 10); the scatter
// weights and the pairs are the definition's traits (slotdef::MachineTraits). A win pays its symbol's row for the reels
// of its run (the symbol or the wild 17 on each). Pays are multiples of the bet divided by BaseBet, scatter pays
// multiples of the whole bet.
//
// The cells of a listed win are counted on every reel of the win's rows from the first until a cell that does not
// count: a member of the win symbol's pair counts two for the first of the pair and one for the other, the symbol
// itself or a wild one counts one, and in a win that holds a member of its pair each wild 17 counts one more.

#include <cstddef>
#include <cstdint>

#include "slotdef/MachineTraits.h"
#include "slotdef/Restated.h"
#include "slotdef/Window.h"

namespace slotdef {

class Rules_Cats {
public:
    static constexpr int Code = 15;
    static constexpr std::int32_t DoubleScatter = 15;
    static constexpr std::int32_t Scatter = 16;
    static constexpr std::int32_t Wild = 17;

    // The cells counted for a win of `symbol` whose cells are `rows` (one row from the top per reel, `reels` of
    // them from reel 0), the pairs being `traits`' pay groups; `isWild(reel, row)` tells a cell of a wild type. A
    // row outside the window or a cell without a symbol ends the count.
    template <class IsWild>
    static int CountedCells(const MachineTraits& traits, const Window& window, std::int32_t symbol,
                            const std::int32_t* rows, std::size_t reels, IsWild isWild) {
        int count = 0;
        int wilds = 0;
        bool pairWin = false;
        for (std::size_t reel = 0; reel < reels && reel < static_cast<std::size_t>(window.Reels); ++reel) {
            const std::int32_t row = rows[reel];
            if (row < 0 || row >= window.Rows) break;
            const int at = static_cast<int>(reel);
            const std::int32_t id = window.At(at, row);
            if (id == Window::NoSymbol) break;
            if (traits.SamePayGroup(id, symbol)) {
                count += traits.LeadsPayGroup(id) ? 2 : 1;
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

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("DoubleScatter", DoubleScatter, SymbolType::Scatter),
    };
};

}  // namespace slotdef
