#pragma once
// Machine 72, Ruzedev: five reels of five rows, 20 pay lines, a wild (11) five rows tall on reels 1 to 3 (from 0), laid
// on their strips as runs of five 11s, apart by five other symbols at least, and a scatter (12) that counts and pays
// anywhere, on every reel: three scatters or more win 8 free spins. Pays are multiples of the line bet, scatter pays
// multiples of the whole bet.
//
// A spin whose window shows any part of such a run makes the whole reel wild (the picture slides over the reel); the
// reply's sticky list names those reels. In free spins a reel made wild stays wild for the rest of the series, the
// reels made wild by the spin that won them included.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "slotdef/Window.h"

namespace slotdef {

class Rules_Ruzedev {
public:
    static constexpr int Code = 72;
    static constexpr std::int32_t WildSymbol = 11;
    static constexpr std::int32_t ScatterSymbol = 12;
    // Rows of a reel and cells of a wild run.
    static constexpr std::int32_t RunLength = 5;
    static constexpr std::int32_t FirstTallReel = 1;
    static constexpr std::int32_t LastTallReel = 3;

    static bool IsTallReel(int reel) { return reel >= FirstTallReel && reel <= LastTallReel; }
    static std::vector<std::int32_t> TallReels() { return {1, 2, 3}; }

    // The tall reels of `window` that show the wild on a row, ascending.
    static std::vector<std::int32_t> WildReels(const Window& window) {
        return window.ReelsShowing(WildSymbol, FirstTallReel, LastTallReel);
    }

    // Every row of each reel of `reels` becomes the wild.
    static void Cover(Window& window, const std::vector<std::int32_t>& reels) { window.FillReels(reels, WildSymbol); }

    // `held` with the reels of `more` it lacks, ascending.
    static std::vector<std::int32_t> Joined(std::vector<std::int32_t> held, const std::vector<std::int32_t>& more) {
        for (const auto reel : more) {
            if (std::find(held.begin(), held.end(), reel) == held.end()) held.push_back(reel);
        }
        std::sort(held.begin(), held.end());
        return held;
    }
};

}  // namespace slotdef
