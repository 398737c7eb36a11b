#pragma once
// The visible window of one spin: a symbol id per cell, cell n = reel + R * row (R reels, rows from the top),
// the numbering of SpinResp::element. Cells below a short reel's last row hold NoSymbol.

#include <array>
#include <cstdint>

#include "tools/gameserver/maths/MachineDefinition.h"

namespace slotmaths {

class Grid {
public:
    static constexpr std::int32_t NoSymbol = -1;

    int Reels = 0;
    int Rows = 0;  // of the tallest reel
    std::array<std::int32_t, MachineDefinition::MaxCells> Cells{};
    // Per reel: the strip position shown in the top row.
    std::array<std::int32_t, MachineDefinition::MaxReels> Stops{};

    std::int32_t At(int reel, int row) const { return Cells[static_cast<std::size_t>(reel + Reels * row)]; }
    std::int32_t& At(int reel, int row) { return Cells[static_cast<std::size_t>(reel + Reels * row)]; }
    int CellCount() const { return Reels * Rows; }
};

}  // namespace slotmaths
