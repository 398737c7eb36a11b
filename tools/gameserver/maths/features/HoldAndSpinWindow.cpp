/*
 * Changes a drawn window in a fixed order: giant reel, sliding symbol, random symbol, then laid
 * wilds. The giant's chip comes from the caller's random source, while the random symbol's face
 * and the wilds' cells come from a hash of the window's stops. Those two can therefore be worked
 * out again later from the window alone, with nothing stored, as long as its stops are unchanged.
 */
#include "tools/gameserver/maths/features/HoldAndSpinWindow.h"

#include <algorithm>

namespace slotmaths {

namespace {

// FNV-1a over the stops and a salt: every window of the same stops reads the same numbers.
std::uint64_t StopsHash(const Grid& window, std::uint64_t salt) {
    // The salt gives each use its own numbers from the same stops; the face uses 0 and the wilds
    // their own. Changing a constant or the order of the steps changes what a replay of the same
    // stops shows.
    std::uint64_t hash = 14695981039346656037ull ^ salt;
    for (const auto stop : window.Stops) {
        hash ^= static_cast<std::uint32_t>(stop);
        hash *= 1099511628211ull;
    }
    return hash;
}

// The next number of a stream seeded by a hash (splitmix64).
std::uint64_t Next(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t kWildsSalt = 0x5717c4ull;

}  // namespace

// Wilds come last so that they are tested against the symbols the earlier steps leave, and no
// later step here overwrites them.
void HoldAndSpinWindow::Shape(Grid& window, bool inFree, const HoldAndSpin& hold, SpinRandom& random) const {
    if (const auto& giant = settings_.Giant;
        giant && inFree && window.Reels >= giant->First + giant->Reels && window.Rows > 0) {
        // The giant is the symbol its first reel shows in its bottom row; as a generic chip it is one chip, drawn
        // once by the giant's weights.
        Grid drawn;
        // A grid of one cell makes the chip a single draw; drawing on the covered window could
        // give its cells different chips.
        drawn.Resize(1, 1);
        drawn.Cells[0] = window.At(giant->First, window.Rows - 1);
        HoldAndSpin::DrawChips(hold.Chips(), giant->Draws, hold.Parameters().ChipSymbol, drawn, random);
        CoverWithGiant(*giant, window, drawn.Cells[0]);
    }
    if (settings_.SlidingSymbol) SlideColumns(*settings_.SlidingSymbol, window);
    ShowRandom(window);
    if (settings_.Wilds) {
        // The list of cells is complete before the first wild is written, so a laid wild does not
        // affect which other cells qualify.
        for (const int cell : WildCells(window, hold)) window.Cells[static_cast<std::size_t>(cell)] = settings_.Wilds->Wild;
    }
}

// Reads the stops and the cell count but no symbols, so it gives the same cells before and after
// the chips are drawn.
std::vector<int> HoldAndSpinWindow::WildCandidates(const Grid& window) const {
    std::vector<int> cells;
    const auto& wilds = settings_.Wilds;
    const int count = window.CellCount();
    if (!wilds || wilds->OneIn == 0 || wilds->Most < 1 || count < 1) return cells;
    std::uint64_t stream = StopsHash(window, kWildsSalt);
    if (Next(stream) % wilds->OneIn != 0) return cells;
    // With Most 3, a number of 7 gives 1 + 7 % 3 = 2 wilds. On 15 cells the numbers 22 and 37 both
    // fall on cell 7, so just one cell is kept: a repeat is dropped, not drawn again.
    const auto laid = 1 + static_cast<int>(Next(stream) % static_cast<std::uint64_t>(wilds->Most));
    for (int i = 0; i < laid; ++i) {
        const auto cell = static_cast<int>(Next(stream) % static_cast<std::uint64_t>(count));
        if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
    }
    std::sort(cells.begin(), cells.end());
    return cells;
}

std::vector<int> HoldAndSpinWindow::WildCells(const Grid& window, const HoldAndSpin& hold) const {
    std::vector<int> cells = WildCandidates(window);
    if (cells.empty()) return cells;
    const auto& kept = settings_.Wilds->Kept;
    // A blocked candidate is dropped without a substitute, so fewer wilds than drawn, or none, may
    // be laid.
    std::erase_if(cells, [&](int cell) {
        const std::int32_t id = window.Cells[static_cast<std::size_t>(cell)];
        return id == slotdef::Window::NoSymbol || id == hold.Parameters().ChipSymbol || hold.Chips().Of(id) != nullptr ||
               std::find(kept.begin(), kept.end(), id) != kept.end();
    });
    return cells;
}

std::vector<int> HoldAndSpinWindow::LaidWildCells(const Grid& window) const {
    std::vector<int> cells = WildCandidates(window);
    if (cells.empty()) return cells;
    // A candidate passed over for a chip or another symbol does not show the wild, which is how it
    // is told from a laid one.
    std::erase_if(cells, [&](int cell) { return window.Cells[static_cast<std::size_t>(cell)] != settings_.Wilds->Wild; });
    return cells;
}

std::optional<std::int32_t> HoldAndSpinWindow::RandomFace(const Grid& window) const {
    const auto& random = settings_.Random;
    if (!random || random->Last < random->First) return std::nullopt;
    // Every window of the same stops shows the same face.
    const std::uint64_t hash = StopsHash(window, 0);
    const auto faces = static_cast<std::uint64_t>(random->Last - random->First + 1);
    // With First 1 and Last 9 there are 9 faces: a remainder of 0 gives 1 and a remainder of 8
    // gives 9.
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
    // Checked here as well as in Shape, since this static method can be called on its own.
    if (window.Reels < giant.First + giant.Reels) return;
    for (int reel = giant.First; reel < giant.First + giant.Reels; ++reel) {
        for (int row = 0; row < window.Rows; ++row) window.At(reel, row) = symbol;
    }
}

// Looks over the whole reel before writing to it, so the symbol's row does not matter: with symbol
// 10, a reel of 4, 10, 7 becomes 10, 10, 10.
void HoldAndSpinWindow::SlideColumns(std::int32_t symbol, Grid& window) {
    for (int reel = 0; reel < window.Reels; ++reel) {
        bool shows = false;
        for (int row = 0; row < window.Rows; ++row) shows = shows || window.At(reel, row) == symbol;
        if (!shows) continue;
        for (int row = 0; row < window.Rows; ++row) {
            // Cells marked as holding no symbol stay that way, so the reel's shape is kept.
            if (window.At(reel, row) != slotdef::Window::NoSymbol) window.At(reel, row) = symbol;
        }
    }
}

}  // namespace slotmaths
