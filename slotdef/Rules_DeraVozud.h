#pragma once
// Machine 55, DeraVozud, as both sides count it: five reels of four rows paying lines. The first two reels form a
// block two cells wide and four tall, an upper 2x2 block (rows 0 and 1 from the top) over a lower one (rows 2 and
// 3). In the base game a wild 13 in a block's cell copies itself into the same place of the other block on its
// reel (CopiedWilds); in free spins a wild 13 anywhere on reels 2 to 4 grows over its whole reel (GrowsBigWild).

#include <array>
#include <cstdint>

namespace slotdef {

class Rules_DeraVozud {
public:
    static constexpr int Reels = 5;
    static constexpr int Rows = 4;
    static constexpr std::int32_t WildSymbol = 13;
    static constexpr std::int32_t JackpotSymbol = 14;
    static constexpr std::int32_t ScatterSymbol = 15;
    // The reels whose cells form the two blocks, and the reels whose wilds grow in free spins.
    static constexpr int BlockReels = 2;
    static constexpr int FirstBigWildReel = 2;
    // Rows from the top between a cell of the upper block and its place in the lower one.
    static constexpr int BlockRows = 2;

    using Column = std::array<std::int32_t, Rows>;

    // A block reel's column from the top with its copies made: a cell that is not a wild takes the wild of the
    // same place in the other block. Each copy is decided on the landed column, so that a copy is never copied.
    static constexpr Column CopiedWilds(const Column& landed) {
        Column copied = landed;
        for (int row = 0; row < Rows; ++row) {
            const int other = (row + BlockRows) % Rows;
            if (landed[static_cast<std::size_t>(row)] != WildSymbol &&
                landed[static_cast<std::size_t>(other)] == WildSymbol)
                copied[static_cast<std::size_t>(row)] = WildSymbol;
        }
        return copied;
    }

    // In free spins, a reel from FirstBigWildReel on whose column shows a wild becomes wild on every row.
    static constexpr bool GrowsBigWild(const Column& landed) {
        for (const auto id : landed) {
            if (id == WildSymbol) return true;
        }
        return false;
    }
};

}  // namespace slotdef
