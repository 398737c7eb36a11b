#pragma once
// Machine 47, RuvuzuvEzavevad, as both sides compute it: the wild (11) and the wild standing on a scatter (13), the
// rows a sticky wild travels on (0 to 3 from the bottom of an inner reel), and the wild multipliers: a spin reply
// lists one multiplier for each reel that holds a wild, in reel order; the machine keeps one per reel, 1 for a reel
// without a wild (or without an entry left in the reply). A multiplier shows as a cover badge: 5 as badge 3, any
// other m as m - 1.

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
