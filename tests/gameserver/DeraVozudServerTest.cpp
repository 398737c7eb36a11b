// DeraVozud (55) on the server: the window as it is shown and paid. In the base game a wild in a block cell of
// reels 0 and 1 copies into the other block of its reel; in free spins a wild on reels 2 to 4 fills its reel, and
// nothing else changes.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "slotdef/Rules_DeraVozud.h"
#include "tools/gameserver/SlotsGameMachines.h"
#include "tools/gameserver/maths/MachineFiles.h"
#include "tools/gameserver/maths/MachineRules_DeraVozud.h"
#include "tools/gameserver/maths/SlotMachine.h"

namespace {

using namespace slotmaths;
using Shared = slotdef::Rules_DeraVozud;
constexpr std::int32_t W = Shared::WildSymbol;

// Rows from the top, reels left to right.
using Rows = std::vector<std::vector<std::int32_t>>;

Grid Window(const Rows& rows) {
    Grid grid;
    grid.Resize(Shared::Reels, Shared::Rows);
    for (int row = 0; row < Shared::Rows; ++row)
        for (int reel = 0; reel < Shared::Reels; ++reel)
            grid.At(reel, row) = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(reel)];
    return grid;
}

TEST(DeraVozudServerTest, WildsCopyBetweenTheBlocksInTheBaseGameAndGrowOverTheirReelInFreeSpins) {
    const auto machine = MachineFiles::LoadFile(gameserver::SlotsGameMachines::DefinitionsFolder() /
                                                gameserver::SlotsGameMachines::DefinitionFile(55));
    ASSERT_TRUE(machine);
    ASSERT_EQ(machine->Definition().MaxRowCount(), Shared::Rows);
    const MachineRules_DeraVozud rules;
    struct Case {
        const char* what;
        bool free;
        Rows landed;
        Rows shown;
    };
    const std::vector<Case> cases = {
        {"reel 0's lower block of wilds copies up; reel 2's wild stays one cell",
         false,
         {{1, 2, W, 4, 5}, {3, 4, 6, 7, 8}, {W, 5, 9, 1, 2}, {W, 6, 10, 3, 4}},
         {{W, 2, W, 4, 5}, {W, 4, 6, 7, 8}, {W, 5, 9, 1, 2}, {W, 6, 10, 3, 4}}},
        {"a wild over its copy's place in the other block copies nothing",
         false,
         {{W, 2, 3, 4, 5}, {3, 4, 6, 7, 8}, {W, 5, 9, 1, 2}, {7, 6, 10, 3, 4}},
         {{W, 2, 3, 4, 5}, {3, 4, 6, 7, 8}, {W, 5, 9, 1, 2}, {7, 6, 10, 3, 4}}},
        {"reel 1's upper wild copies down",
         false,
         {{1, 2, 3, 4, 5}, {3, W, 6, 7, 8}, {2, 5, 9, 1, 2}, {7, 6, 10, 3, 4}},
         {{1, 2, 3, 4, 5}, {3, W, 6, 7, 8}, {2, 5, 9, 1, 2}, {7, W, 10, 3, 4}}},
        {"free spins: reels 2 and 4 grow, reel 3 without a wild and the blocks stay",
         true,
         {{W, 2, 3, 4, W}, {3, 4, 6, 7, 8}, {2, 5, W, 1, 2}, {7, 6, 10, 3, 4}},
         {{W, 2, W, 4, W}, {3, 4, W, 7, W}, {2, 5, W, 1, W}, {7, 6, W, 3, W}}},
        {"free spins: a window without wilds is as it landed",
         true,
         {{1, 2, 3, 4, 5}, {3, 4, 6, 7, 8}, {2, 5, 9, 1, 2}, {7, 6, 10, 3, 4}},
         {{1, 2, 3, 4, 5}, {3, 4, 6, 7, 8}, {2, 5, 9, 1, 2}, {7, 6, 10, 3, 4}}},
    };
    for (const auto& c : cases) {
        Grid window = Window(c.landed);
        SpinRandom random(1);
        rules.ResolveWindow(machine->Definition(), window, c.free, random);
        EXPECT_EQ(window.Cells, Window(c.shown).Cells) << c.what;
    }
}

}  // namespace
