/*
 * Counts the cells of a win by handing the window to the shared rules, together with the machine's
 * traits and a test for wild cells. The rows array is passed with the window's reel count as its
 * length, so it must hold a row for each reel.
 */
#include "tools/gameserver/maths/classic/MachineRules_Cats.h"

namespace slotmaths {

int MachineRules_Cats::CountedCells(const MachineDefinition& definition, const Grid& window, std::int32_t symbol,
                                    const std::int32_t* rows) const {
    return slotdef::Rules_Cats::CountedCells(*traits_, window, symbol, rows, static_cast<std::size_t>(window.Reels),
                                             [&](int reel, int row) {
                                                 const auto type = definition.TypeOf(window.At(reel, row));
                                                 // Qualified because the class has its own Wild, a
                                                 // constant that would otherwise be found first.
                                                 return type == slotmaths::Wild || type == WildScatter;
                                             });
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Cats() { return {.Code = slotdef::Rules_Cats::Code, .Rules = Made<MachineRules_Cats>}; }
}  // namespace slotmaths
