#pragma once
// The cell of a reply's single cell number. Replies that number cells with one index (a wild multiplier's `index`)
// count row by row from the top-left cell, while a reel's result list counts its rows from the bottom: on a grid of
// R reels and N rows, cell n lies on reel n mod R, row N - 1 - (n div R) counted from the bottom.

#include <cstdint>
#include <optional>

struct GridCell {
    std::int32_t Reel = 0;
    // Counted from the bottom row (0).
    std::int32_t Row = 0;

    // The cell of number `index` on a grid of `reels` by `rows`; none for a number outside the grid.
    static std::optional<GridCell> OfIndex(std::int32_t index, std::int32_t reels, std::int32_t rows) {
        if (reels <= 0 || rows <= 0 || index < 0 || index >= reels * rows) return std::nullopt;
        return GridCell{index % reels, rows - 1 - index / reels};
    }

    // The single cell number of this cell (the inverse of OfIndex).
    std::int32_t Index(std::int32_t reels, std::int32_t rows) const { return (rows - 1 - Row) * reels + Reel; }
};
