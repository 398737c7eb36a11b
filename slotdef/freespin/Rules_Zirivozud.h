#pragma once
// Machine 20, Zirivozud: five reels of three rows paying 243 ways, the wild 11 on reels 1 to 3, which stands for
// every pay symbol, and the scatter 12 (type 2 only) counted from the first reel on the reels that each show one:
// 3, 4 or 5 start 8, 10 or 12 free spins and pay 1, 2 or 6 times the bet. In the free spins the reels run as three
// columns: reels 0 and 1 show reel 0's free-spin strip as one column, reel 2 runs alone, and reels 3 and 4 show reel
// 4's strip as one column (reel 3 leads, fed from reel 4's strip); so the linked reels' free-spin strips are written
// alike. The base game plays five independent reels. Pays are multiples of the bet divided by BaseBet. lumora-rtp
// prints its return to player.

#include "slotdef/LinkedReels.h"

namespace slotdef {

class Rules_Zirivozud {
public:
    static constexpr int Code = 20;
    static constexpr int Reels = 5;

    static LinkedReels FreeSpinReels() { return LinkedReels({0, 0, 2, 3, 3}, {0, 0, 2, 4, 4}); }
};

}  // namespace slotdef
