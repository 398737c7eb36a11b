#pragma once
// Machine 47, RuvuzuvEzavevad: five reels of four rows, 25 pay lines, a wild (11), a scatter (12) that pays
// anywhere, and the wild standing on a scatter (13, a wild that also counts as a scatter), which only free spins
// show. Every reel that shows a wild carries a multiplier: the wild of the centre reel one of 2, 3 or 5 that the
// server draws, every other wild 1; a line through wilds pays its pay times the multipliers of the reels where its
// counted cells are wild, and the reply lists the multiplied pay. A spin reply lists one multiplier for each reel
// that holds a wild, in reel order; the machine keeps one per reel, 1 for a reel without a wild (or without an entry
// left in the reply). A multiplier shows as a cover badge: 5 as badge 3, any other m as m - 1.
//
// Three scatters or more win 10 free spins on the ValueFreeSpin strips: a wild that lands on a reel without one
// stays; a held wild of the first or last reel stays on its row, one of an inner reel travels along its reel at
// every free spin and settles on a row (0 to 3 from the bottom) the server draws from those whose strip symbol is a
// plain symbol or a scatter, as 13 over a scatter. Pays are multiples of the line bet, scatter pays multiples of
// the whole bet. lumora-rtp prints its return to player.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "slotdef/Restated.h"

namespace slotdef {

class Rules_RuvuzuvEzavevad {
public:
    static constexpr int Code = 47;
    static constexpr std::int32_t WildSymbol = 11;
    static constexpr std::int32_t WildScatterSymbol = 13;
    // The centre reel, whose wild carries a multiplier of 2, 3 or 5.
    static constexpr int Reels = 5;
    static constexpr int CentreReel = 2;
    // A sticky wild on an inner reel settles on one of the rows 0 to TravelRows - 1 (from the bottom).
    static constexpr int TravelRows = 4;
    static constexpr std::int32_t Revealed[3] = {2, 3, 5};

    static bool IsInnerReel(int reel, int reels) { return reel >= 1 && reel <= reels - 2; }

    // One multiplier per reel from the reply's list (`listed`, in reel order, for the reels that hold a wild).
    static std::vector<std::int32_t> PerReel(const std::vector<std::int32_t>& listed,
                                             const std::vector<bool>& reelHoldsWild) {
        std::vector<std::int32_t> perReel = listed;
        for (std::size_t reel = 0; reel < reelHoldsWild.size(); ++reel) {
            if (!reelHoldsWild[reel] || reel >= perReel.size())
                perReel.insert(perReel.begin() + static_cast<std::ptrdiff_t>(std::min(reel, perReel.size())), 1);
        }
        perReel.resize(reelHoldsWild.size(), 1);
        return perReel;
    }

    static std::int32_t BadgeOf(std::int32_t multiplier) { return multiplier == 5 ? 3 : multiplier - 1; }

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("WildScatterSymbol", WildScatterSymbol, SymbolType::WildScatter),
    };
};

}  // namespace slotdef
