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

    // The reels from `first` to `last` (both within the window) that show `id` on a row, ascending.
    std::vector<std::int32_t> ReelsShowing(std::int32_t id, int first, int last) const {
        std::vector<std::int32_t> reels;
        for (int reel = first < 0 ? 0 : first; reel <= last && reel < Reels; ++reel) {
            for (int row = 0; row < Rows; ++row) {
                if (At(reel, row) == id) {
                    reels.push_back(reel);
                    break;
                }
            }
        }
        return reels;
    }
    // Every cell of the reels of `reels` that holds a symbol becomes `id` (reels outside the window are skipped).
    void FillReels(const std::vector<std::int32_t>& reels, std::int32_t id) {
        for (const auto reel : reels) {
            if (reel < 0 || reel >= Reels) continue;
            for (int row = 0; row < Rows; ++row) {
                if (At(reel, row) != NoSymbol) At(reel, row) = id;
            }
        }
    }
};

}  // namespace slotdef
