/*
 * Spreads a reply's flat list of symbol ids over reels of unequal height, and can turn the
 * resulting lists back into one flat list whose order the base decoding deals into the same reels.
 */
#include "machines/kit/reels/ReplyDealing.h"

#include <algorithm>

std::vector<std::vector<std::int32_t>> ReplyDealing::Cyclic(const std::vector<std::int32_t>& element,
                                                            const std::vector<std::int32_t>& rowCounts) {
    const std::size_t reels = rowCounts.size();
    std::vector<std::vector<std::int32_t>> dealt(reels);
    if (reels == 0) return dealt;
    std::size_t cells = 0;
    for (const auto rows : rowCounts) cells += static_cast<std::size_t>(std::max(rows, 0));
    // Starting on the last reel makes the first step wrap to reel 0. With row counts 1 and 3, ids
    // a b c d e give reel 0 a and reel 1 b c d, and e is dropped.
    std::size_t reel = reels - 1;
    std::size_t placed = 0;
    for (const auto id : element) {
        if (placed == cells) break;
        // The next reel with room; one exists while placed < cells.
        do {
            reel = (reel + 1) % reels;
        } while (static_cast<std::int32_t>(dealt[reel].size()) >= rowCounts[reel]);
        dealt[reel].push_back(id);
        ++placed;
    }
    return dealt;
}

std::vector<std::int32_t> ReplyDealing::ForBaseDealing(const std::vector<std::vector<std::int32_t>>& reels,
                                                       const std::vector<std::int32_t>& rowCounts,
                                                       std::int32_t filler) {
    std::size_t depth = 0;
    for (const auto& reel : reels) depth = std::max(depth, reel.size());
    std::vector<std::int32_t> element;
    // Lists {1} and {2, 3} on reels of 1 and 2 rows with filler 0 give 1, 2, 0, 3.
    for (std::size_t row = 0; row < depth; ++row) {
        for (std::size_t r = 0; r < reels.size(); ++r) {
            const bool has = row < reels[r].size();
            // A reel with a short list is given fillers only once it is full, so the base drops them.
            if (!has && static_cast<std::int32_t>(reels[r].size()) < rowCounts[r]) break;
            element.push_back(has ? reels[r][row] : filler);
        }
    }
    return element;
}
