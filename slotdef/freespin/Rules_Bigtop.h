#pragma once
// Machine 29, Bigtop: five reels of four rows paying 1024 ways, a wild (1) on reels 1 to 4, a scatter (13) anywhere
// whose 3, 4 or 5 start 8, 10 or 15 free spins, and nine pay symbols. The server may put a multiplier on a landed
// wild; every way of the spin pays the product of them. The free-spin strips carry the ticket (14): each one that
// lands is collected and turns wild on the reels and on its strip (every ticket the window and the row above it
// cover stays wild there for the rest of the series), and its wins show as wins of the wild. The collected total
// raises four upgrade levels (the definition's ScaterSpecialData entries 0 to 3: Param1 the collected total that
// reaches a level, Param2 the symbol that the level turns wild on every free-spin strip for the rest of the
// series, from the next free spin on). Pays are multiples of the bet divided by BaseBet, scatter pays multiples of
// the whole bet. lumora-rtp prints its return to player.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Bigtop {
public:
    static constexpr int Code = 29;
    static constexpr std::int32_t WildSymbol = 1;
    static constexpr std::int32_t CollectedSymbol = 14;
    // The levels read from the definition's list; entries past these are not levels.
    static constexpr std::size_t Levels = 4;

    struct Level {
        std::int32_t Total = 0;
        std::int32_t Symbol = 0;
    };

    // The symbols the levels reached by a collected `total` turn wild, in level order, without those in `changed`
    // and without repeats; none for a total below 1.
    static std::vector<std::int32_t> Reached(const std::vector<Level>& levels, std::int32_t total,
                                             const std::vector<std::int32_t>& changed = {}) {
        std::vector<std::int32_t> reached;
        if (total < 1) return reached;
        for (std::size_t i = 0; i < levels.size() && i < Levels; ++i) {
            const auto symbol = levels[i].Symbol;
            const bool known = std::find(changed.begin(), changed.end(), symbol) != changed.end() ||
                               std::find(reached.begin(), reached.end(), symbol) != reached.end();
            if (total >= levels[i].Total && !known) reached.push_back(symbol);
        }
        return reached;
    }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("CollectedSymbol", CollectedSymbol, SymbolType::Plain),
        Restated::Count("Levels", Levels, Restated::Holds::Specials),
    };
};

}  // namespace slotdef
