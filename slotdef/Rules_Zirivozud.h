#pragma once
// Machine 20, Zirivozud, as both sides count it: a five-reel ways machine whose free spins run the reels as three
// columns. Reels 0 and 1 show reel 0's strip as one column, reel 2 runs alone, and reels 3 and 4 show reel 4's
// strip as one column (reel 3 leads, fed from reel 4's strip). The base game plays five independent reels.

#include "slotdef/LinkedReels.h"

namespace slotdef {

class Rules_Zirivozud {
public:
    static constexpr int Code = 20;
    static constexpr int Reels = 5;

    static LinkedReels FreeSpinReels() { return LinkedReels({0, 0, 2, 3, 3}, {0, 0, 2, 4, 4}); }
};

}  // namespace slotdef
