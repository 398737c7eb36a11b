#pragma once
// Linked chips of a hold-and-spin series, as both sides count them. A series opens on a row of chips; the chips of
// that row gather side by side onto neighbouring reels (Gathered) and form the linked group. A chip that belongs to
// the group carries a cell multiplier of 1 or more, which the server raises while the group grows; a held chip
// outside the group carries none (0) and pays nothing. A linked value chip pays bet x (multiplier + m - 1), a
// linked jackpot chip bet x m and its pool besides (Value, Pool). Pure functions; any thread.

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace slotdef {

class LinkedChips {
public:
    // The reels the chips of one row end on, for chips on `reels` (ascending, distinct, within 0 to reelCount - 1):
    // the run of as many neighbouring reels that they reach with the least travel, each chip keeping its order;
    // of equally near runs, the leftmost. Reels as given when there are none or more than reelCount.
    static std::vector<int> Gathered(const std::vector<int>& reels, int reelCount) {
        const int n = static_cast<int>(reels.size());
        if (n == 0 || n > reelCount) return reels;
        int best = 0;
        long bestTravel = std::numeric_limits<long>::max();
        for (int first = 0; first + n <= reelCount; ++first) {
            long travel = 0;
            for (int i = 0; i < n; ++i)
                travel += std::labs(static_cast<long>(reels[static_cast<std::size_t>(i)] - (first + i)));
            if (travel < bestTravel) {
                bestTravel = travel;
                best = first;
            }
        }
        std::vector<int> out;
        out.reserve(reels.size());
        for (int i = 0; i < n; ++i) out.push_back(best + i);
        return out;
    }

    // The coins a chip of `multiplier` pays (or shows) as a linked chip of cell multiplier m at `bet`, its pool left
    // out for a jackpot chip; 0 for a chip outside the group (m below 1).
    static std::int64_t Value(std::int64_t multiplier, bool jackpot, std::int32_t m, std::int64_t bet) {
        if (m < 1) return 0;
        return jackpot ? bet * m : bet * (multiplier + m - 1);
    }

    // The coins a linked jackpot chip's pool pays (or adds to the collected total) at `bet`: the pool as reported
    // at the first bet step, times the whole number of first steps the bet holds (the part of a step beyond them
    // adds nothing); 0 without a first step above 0.
    static std::int64_t Pool(std::int64_t reported, std::int64_t bet, std::int64_t firstBet) {
        if (firstBet <= 0) return 0;
        return bet / firstBet * reported;
    }
};

}  // namespace slotdef
