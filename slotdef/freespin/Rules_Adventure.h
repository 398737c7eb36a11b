#pragma once
// Machine 26, Adventure: five reels of three rows, 25 pay lines, a wild (10) and a scatter (11) that pays anywhere.
// Three scatters or more win 8 free spins in one of two modes the server draws: mode 1 (fire) spins the
// ValueFreeSpin strips, whose wilds come more often; mode 2 (ice) spins the ValueFreeSpinExtra strips with reels
// frozen wild from the last reel leftwards: the first spin plays with the last reel frozen, and a spin that shows a
// wild (or a wild-scatter) on a reel left of the frozen block freezes one more reel, the one left of the block, for
// the spins after it, however many wilds landed; the first reel never freezes. Pays are multiples of the line bet,
// scatter pays multiples of the whole bet. lumora-rtp prints its return to player.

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
