#pragma once
// Machine 26, Adventure, as both sides count it: its free spins run in mode 1 (fire) or mode 2 (ice). In ice free
// spins reels freeze wild from the last reel leftwards: the first spin plays with the last reel frozen, and a spin
// that shows a wild (or a wild-scatter) on a reel left of the frozen block freezes one more reel, the one left of
// the block, for the spins after it, however many wilds landed; the first reel never freezes.

#include <cstdint>
#include <functional>

namespace slotdef {

class Rules_Adventure {
public:
    static constexpr int Code = 26;
    static constexpr std::int32_t FireMode = 1;
    static constexpr std::int32_t IceMode = 2;
    // The leftmost reel that can freeze.
    static constexpr int FirstFreezable = 1;

    // The block's left edge after a spin, the edge being `leftmost` during it; `wildOn(reel)` tells whether the
    // spin showed a wild on that reel. Wilds on the frozen reels do not count.
    static int AdvancedEdge(int leftmost, const std::function<bool(int)>& wildOn) {
        if (leftmost <= FirstFreezable) return leftmost;
        for (int reel = 0; reel < leftmost; ++reel) {
            if (wildOn(reel)) return leftmost - 1;
        }
        return leftmost;
    }
};

}  // namespace slotdef
