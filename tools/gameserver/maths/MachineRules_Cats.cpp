/*
 * Gives the paired symbols, the wild and the double scatter their weights, so that the cells of a
 * win are counted as the client counts them.
 */
#include "tools/gameserver/maths/MachineRules_Cats.h"

namespace slotmaths {

bool MachineRules_Cats::SamePair(std::int32_t a, std::int32_t b) {
    const auto paired = [](std::int32_t id) { return id >= 1 && id <= LastPairSymbol; };
    // Rounding up the half gives both members one number: 3 and 4 give 2, while 5 gives 3.
    return paired(a) && paired(b) && (a + 1) / 2 == (b + 1) / 2;
}

void MachineRules_Cats::Pays(const MachineDefinition&, SymbolPays& pays) const {
    pays.ScatterWeight[DoubleScatter] = 2;
}

int MachineRules_Cats::CountedCells(const MachineDefinition& definition, const Grid& window, std::int32_t symbol,
                                    const std::int32_t* rows) const {
    int count = 0;
    int wilds = 0;
    bool pairWin = false;
    for (int reel = 0; reel < window.Reels; ++reel) {
        const std::int32_t row = rows[reel];
        // A row outside the window, such as -1, ends the run.
        if (row < 0 || row >= window.Rows) break;
        const std::int32_t id = window.At(reel, row);
        if (id == Grid::NoSymbol) break;
        const auto type = definition.TypeOf(id);
        if (SamePair(id, symbol)) {
            count += id % 2 == 1 ? 2 : 1;
            pairWin = true;
        } else if (id == symbol || type == slotmaths::Wild || type == WildScatter) {
            ++count;
            // This Wild is the class's symbol id, not the type code tested above, so other wilds
            // gain no extra.
            if (id == Wild) ++wilds;
        } else {
            break;
        }
    }
    // Wilds are added last because a pair member may follow them: for symbol 1, the cells 17, 1, 2
    // count 1 + 2 + 1, plus 1 for the wild, making 5.
    return count + (pairWin ? wilds : 0);
}

}  // namespace slotmaths
