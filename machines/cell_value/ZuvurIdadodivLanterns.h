#pragma once
// ZuvurIdadodiv's board of lanterns (slotdef::Rules_ZuvurIdadodiv) as the client keeps it: one lantern per cell of
// the 5 x 4 grid, addressed by reel and row counted from the bottom. It is built from the server's 20 texts (rows
// from the top), rises one row with a spin (the top row leaves, the reply's bottom row enters, the old lanterns
// dropped first at a new bet), and tells which lanterns rest over a collect symbol. A plain value, main thread.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "slotdef/cell_value/Rules_ZuvurIdadodiv.h"

class ZuvurIdadodivLanterns {
public:
    using Rules = slotdef::Rules_ZuvurIdadodiv;
    struct Cell {
        int Reel = 0;
        int Row = 0;  // from the bottom
        std::int64_t Lantern = Rules::None;
    };

    // The lantern of (reel, row); none outside the grid.
    std::int64_t At(int reel, int row) const;
    int Count() const;
    void Clear() { cells_.fill(Rules::None); }

    // The board of 20 texts in the server's order; false (the board left empty) for a list of another length. A
    // text that names no lantern is logged and taken as none.
    bool Build(const std::vector<std::string>& texts);
    // The rise of a spin: every lantern one row up, the top row's leaving, the bottom row taken from `texts` (the
    // reply's 20, whose last five are the bottom row); with dropOld the old lanterns go first. Returns the lanterns
    // that left the top.
    std::vector<Cell> Rise(const std::vector<std::string>& texts, bool dropOld);
    // The lanterns resting over a collect symbol: `shown` gives the displayed symbol of (reel, row).
    template <class Shown>
    std::vector<Cell> Collected(Shown&& shown) const {
        std::vector<Cell> found;
        for (int reel = 0; reel < Rules::Reels; ++reel) {
            for (int row = Rules::Rows - 1; row >= 0; --row) {
                const std::int64_t lantern = At(reel, row);
                if (lantern != Rules::None && shown(reel, row) == Rules::CollectId) found.push_back({reel, row, lantern});
            }
        }
        return found;
    }
    // The board as the server's texts.
    std::vector<std::string> Texts() const;
    // "3 coins at reel 2 row 1" style description of a lantern, for logs and the screen listener.
    static std::string Describe(const Cell& cell, std::int64_t bet);

    bool operator==(const ZuvurIdadodivLanterns&) const = default;

private:
    static std::int64_t Parsed(const std::string& text);
    std::array<std::int64_t, Rules::Cells> cells_{};  // by the server's cell number
};
