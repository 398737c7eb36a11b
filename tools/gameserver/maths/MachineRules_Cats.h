#pragma once
// Machine 15, Cats (shown as Zodo), on the server: the scatter 15 counts as two scatters, 16 as one (the
// definition's traits). A win pays its symbol's row for the reels of its run (the symbol or the wild 17 on each);
// its cells are counted as the client counts them, on every reel of the win's rows from the first until a cell
// that does not count: a member of the win symbol's pair (the definition's pay groups: 1 and 2, 3 and 4 ... 9 and
// 10) counts two for the first of the pair and one for the other, the symbol itself or a wild one, and in a win
// that holds a member of its pair each wild 17 counts one more.

#include <memory>

#include "slotdef/MachineTraits.h"
#include "slotdef/Rules_Cats.h"
#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_Cats final : public MachineRules {
public:
    // The machine whose traits (its pay groups) count a win's cells.
    static constexpr std::int32_t Code = 15;
    static constexpr std::int32_t Wild = slotdef::Rules_Cats::Wild;

    int CountedCells(const MachineDefinition& definition, const Grid& window, std::int32_t symbol,
                     const std::int32_t* rows) const override;

private:
    std::shared_ptr<const slotdef::MachineTraits> traits_ = slotdef::MachineTraits::Of(Code);
};

}  // namespace slotmaths
