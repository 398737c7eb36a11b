// DeraVozud (56) on the server: the window as it is drawn, shown and paid. The eight cells of reels 0 and 1 stop
// on strip places of their own; in the base game a wild in a block cell copies into the other block of its reel;
// in free spins a wild on reels 2 to 4 fills its reel, a held block is written over its cells and copies its wilds.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "slotdef/pick/Rules_DeraVozud.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/pick/MachineRules_DeraVozud.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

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
                                                gameserver::SlotsGameMachines::DefinitionFile(56));
    ASSERT_TRUE(machine);
    ASSERT_EQ(machine->Definition().MaxRowCount(), Shared::Rows);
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
        MachineRules_DeraVozud::Shape(window, c.free, {});
        EXPECT_EQ(window.Cells, Window(c.shown).Cells) << c.what;
    }
}

TEST(DeraVozudServerTest, AFreeSpinsTriggerHoldsEachBlockOfOneSymbolBesidesTheWild) {
    using Ids = Shared::BlockIds;
    struct Case {
        const char* what;
        Ids shown;
        Ids held;
    };
    const std::vector<Case> cases = {
        {"7, wild, 7, 7 above 7, 8, wild, wild", {7, W, 7, 7, 7, 8, W, W}, {7, W, 7, 7, 0, 0, 0, 0}},
        {"four wilds below two symbols", {1, 2, 1, 1, W, W, W, W}, {0, 0, 0, 0, W, W, W, W}},
        {"both blocks", {3, 3, 3, 3, 9, W, 9, 9}, {3, 3, 3, 3, 9, W, 9, 9}},
        // Held scatters would retrigger every free spin.
        {"scatters are not held", {15, 15, 15, 15, 15, W, 15, W}, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(Shared::StickyBlocks(c.shown), c.held) << c.what;

    // A held upper block is written on the free spin's cells, and its wild copies into the lower block.
    Grid window = Window({{1, 2, 3, 4, 5}, {3, 4, 6, 7, 8}, {2, 5, 9, 1, 2}, {7, 6, 10, 3, 4}});
    MachineRules_DeraVozud::Shape(window, true, {7, W, 7, 7, 0, 0, 0, 0});
    EXPECT_EQ(window.Cells, Window({{7, W, 3, 4, 5}, {7, 7, 6, 7, 8}, {2, W, 9, 1, 2}, {7, 6, 10, 3, 4}}).Cells);
}

TEST(DeraVozudServerTest, ASpinStopsOnElevenPlacesAndAFreeSpinShowsTheBlocksItsTriggerHeld) {
    const auto machine = MachineFiles::LoadFile(gameserver::SlotsGameMachines::DefinitionsFolder() /
                                                gameserver::SlotsGameMachines::DefinitionFile(56));
    ASSERT_TRUE(machine);
    const auto& reels = machine->Definition().Reels;
    SpinRandom random(7);
    SeriesState state;
    SpinOutcome out;
    int triggers = 0;
    for (int spin = 0; spin < 3000; ++spin) {
        const bool free = state.FreeLeft > 0;
        const auto held = MachineRules_DeraVozud::Held(state);
        machine->Play(state, 50, random, out);
        ASSERT_EQ(out.Window.Stops.size(), static_cast<std::size_t>(Shared::Stops));
        for (int cell = 0; cell < Shared::BlockCells; ++cell) {
            const auto& r = reels[static_cast<std::size_t>(Shared::CellReel(cell))];
            const auto& strip = free ? r.FreeStrip : r.Strip;
            const auto place = static_cast<std::size_t>(out.Window.Stops[static_cast<std::size_t>(cell)]);
            ASSERT_LT(place, strip.size());
            // A cell shows its strip's symbol, a copied wild or, in free spins, its held symbol.
            const auto heldId = held[static_cast<std::size_t>(cell)];
            const auto shown = out.Window.At(Shared::CellReel(cell), Shared::CellRow(cell));
            EXPECT_TRUE(shown == (free && heldId > 0 ? heldId : strip[place]) || shown == W)
                << "spin " << spin << " cell " << cell;
        }
        if (out.Played == SpinOutcome::Kind::Base && out.Pays.FreeSpins > 0) {
            ++triggers;
            EXPECT_EQ(MachineRules_DeraVozud::Held(state),
                      Shared::StickyBlocks(MachineRules_DeraVozud::BlockCells(out.Window)));
        }
    }
    EXPECT_GT(triggers, 0);

    // Free spins whose trigger held the lower block: every free spin shows it (or a wild copied into it), the room
    // lists it; the first spin after them lets it go.
    state = SeriesState{};
    state.FreeLeft = 2;
    state.Bet = 50;
    state.Extension = {0, 0, 0, 0, 9, 9, 9, 9};
    ProtoMessage::JoinRoomResp room;
    machine->Rules()->WriteRoom(state, room);
    EXPECT_EQ(room.sticky_list, (std::vector<std::int32_t>{0, 0, 0, 0, 9, 9, 9, 9}));
    for (int spin = 0; spin < 2; ++spin) {
        machine->Play(state, 50, random, out);
        for (int cell = 4; cell < Shared::BlockCells; ++cell) {
            // A wild above copies into the held block.
            const auto shown = out.Window.At(Shared::CellReel(cell), Shared::CellRow(cell));
            EXPECT_TRUE(shown == 9 || shown == W) << shown;
        }
    }
    while (state.FreeLeft > 0) machine->Play(state, 50, random, out);
    machine->Play(state, 50, random, out);
    if (out.Pays.FreeSpins == 0) {
        EXPECT_EQ(MachineRules_DeraVozud::Held(state), Shared::BlockIds{});
    }
}

}  // namespace
