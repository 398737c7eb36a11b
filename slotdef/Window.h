#pragma once
// The visible window of one spin: a symbol id per cell, cell n = reel + Reels * row (rows from the top), the
// numbering of a spin reply's element list. The window is as large as its definition's grid (Resize); cells below
// a short reel's last row hold NoSymbol.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace slotdef {

class Window {
public:
    static constexpr std::int32_t NoSymbol = -1;

    int Reels = 0;
    int Rows = 0;  // of the tallest reel
    std::vector<std::int32_t> Cells;

    Window() = default;
    Window(int reels, int rows) { Resize(reels, rows); }

    // Room for reels x rows cells; cells already there keep their place in the list, new ones hold 0.
    void Resize(int reels, int rows) {
        Reels = reels;
        Rows = rows;
        const auto cells = static_cast<std::size_t>(reels * rows);
        if (Cells.size() != cells) Cells.resize(cells, 0);
    }

    std::int32_t At(int reel, int row) const { return Cells[static_cast<std::size_t>(reel + Reels * row)]; }
    std::int32_t& At(int reel, int row) { return Cells[static_cast<std::size_t>(reel + Reels * row)]; }
    int CellCount() const { return Reels * Rows; }
};

}  // namespace slotdef
