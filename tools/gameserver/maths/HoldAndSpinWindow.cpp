/*
 * Rewrites a drawn window in place, in a fixed order: giant reels, then the sliding symbol, then
 * the random symbol's face. Each step works on what the one before left, so a giant made of the
 * random symbol still ends up showing the face. Only the giant step uses the random source; the
 * others follow from the window and settings alone.
 */
#include "tools/gameserver/maths/HoldAndSpinWindow.h"

#include <algorithm>

namespace slotmaths {

void HoldAndSpinWindow::Shape(Grid& window, bool inFree, const HoldAndSpin& hold, SpinRandom& random) const {
    // With First 1 and Reels 3 the window needs at least 4 reels; Rows above 0 keeps the
    // bottom-row index from going negative.
    if (const auto& giant = settings_.Giant;
        giant && inFree && window.Reels >= giant->First + giant->Reels && window.Rows > 0) {
        // The giant is the symbol its first reel shows in its bottom row; as a generic chip it is one chip, drawn
        // once by the giant's weights.
        Grid drawn;
        drawn.Resize(1, 1);
        drawn.Cells[0] = window.At(giant->First, window.Rows - 1);
        HoldAndSpin::DrawChips(hold.Chips(), giant->Draws, hold.Parameters().ChipSymbol, drawn, random);
        CoverWithGiant(*giant, window, drawn.Cells[0]);
    }
    if (settings_.SlidingSymbol) SlideColumns(*settings_.SlidingSymbol, window);
    ShowRandom(window);
}

std::optional<std::int32_t> HoldAndSpinWindow::RandomFace(const Grid& window) const {
    const auto& random = settings_.Random;
    if (!random || random->Last < random->First) return std::nullopt;
    // FNV-1a over the stops: every window of the same stops shows the same face.
    std::uint64_t hash = 14695981039346656037ull;
    // Stops is hashed at its full array size, so entries past the last reel count too and must be
    // equal for a replay to give the same face.
    for (const auto stop : window.Stops) {
        hash ^= static_cast<std::uint32_t>(stop);
        hash *= 1099511628211ull;
    }
    // For First 1 and Last 9 there are 9 faces: the remainder is 0 to 8, and the face 1 to 9.
    const auto faces = static_cast<std::uint64_t>(random->Last - random->First + 1);
    return random->First + static_cast<std::int32_t>(hash % faces);
}

void HoldAndSpinWindow::ShowRandom(Grid& window) const {
    const auto& cells = window.Cells;
    if (!settings_.Random || std::find(cells.begin(), cells.end(), settings_.Random->Id) == cells.end()) return;
    const auto face = RandomFace(window);
    if (!face) return;
    for (auto& cell : window.Cells) {
        if (cell == settings_.Random->Id) cell = *face;
    }
}

void HoldAndSpinWindow::CoverWithGiant(const GiantReel& giant, Grid& window, std::int32_t symbol) {
    if (window.Reels < giant.First + giant.Reels) return;
    for (int reel = giant.First; reel < giant.First + giant.Reels; ++reel) {
        for (int row = 0; row < window.Rows; ++row) window.At(reel, row) = symbol;
    }
}

void HoldAndSpinWindow::SlideColumns(std::int32_t symbol, Grid& window) {
    for (int reel = 0; reel < window.Reels; ++reel) {
        bool shows = false;
        for (int row = 0; row < window.Rows; ++row) shows = shows || window.At(reel, row) == symbol;
        if (!shows) continue;
        // Cells below a short reel's last row stay empty: with 3 rows in a 4-row window, rows 0 to
        // 2 change and row 3 does not.
        for (int row = 0; row < window.Rows; ++row) {
            if (window.At(reel, row) != slotdef::Window::NoSymbol) window.At(reel, row) = symbol;
        }
    }
}

}  // namespace slotmaths
