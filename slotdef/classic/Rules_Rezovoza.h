#pragma once
// Machine 8, Rezovoza: five reels of four rows, 40 pay lines and two scatters, 11 and 12. The scatters 12 on the
// window that starts free spins are held wild through those free spins (the room reply's sticky list names their
// cells, numbered on this grid); wilds that land during free spins are not held.

#include <cstdint>

#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Rezovoza {
public:
    static constexpr int Code = 8;
    static constexpr std::int32_t Reels = 5;
    static constexpr std::int32_t Rows = 4;
    static constexpr std::int32_t Scatter = 11;
    // The scatter held wild through the free spins it starts.
    static constexpr std::int32_t StickyScatter = 12;

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("StickyScatter", StickyScatter, SymbolType::Scatter),
    };
};

}  // namespace slotdef
