#pragma once
// Machine 15, Cats (shown as Zodo), on the server: the scatter 15 counts as two scatters, 16 as one (the
// definition's traits). A win pays its symbol's row for the reels of its run (the symbol or the wild 17 on each);
// its cells are counted as the client counts them, on every reel of the win's rows from the first until a cell
// that does not count: a member of the win symbol's pair (1 and 2, 3 and 4, 5 and 6, 7 and 8, 9 and 10) counts two
// for the odd member and one for the other, the symbol itself or a wild one, and in a win that holds a member of
// its pair each wild 17 counts one more.

#include "slotdef/Rules_Cats.h"
#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_Cats final : public MachineRules {
public:
    static constexpr std::int32_t LastPairSymbol = slotdef::Rules_Cats::LastPairSymbol;
    static constexpr std::int32_t Wild = slotdef::Rules_Cats::Wild;

    // True when both are pay symbols of the same pair.
    static bool SamePair(std::int32_t a, std::int32_t b) { return slotdef::Rules_Cats::SamePair(a, b); }

    int CountedCells(const MachineDefinition& definition, const Grid& window, std::int32_t symbol,
                     const std::int32_t* rows) const override;
};

}  // namespace slotmaths
