// Machine 70, Davazidero, as the server plays it from its shipped definition: the peppers that land on the playing
// grids of a free spin add to the series' count, the count picks the pepper table's row for the next free spin (its
// grids and its sticky wild reels, wild on every grid), a spin of several grids wins no free spins, the count goes
// back to none outside free spins, and the room reply names it while free spins are left.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "slotdef/multi_grid/Rules_Davazidero.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/multi_grid/MachineRules_Davazidero.h"

namespace {

using Dav = slotmaths::MachineRules_Davazidero;
using Rules = slotdef::Rules_Davazidero;

constexpr int MachineId = 70;
constexpr std::int64_t Bet = 2500;
constexpr std::uint64_t Seed = 70;
constexpr std::int32_t Wild = 11;
constexpr int Reels = 5;

std::int32_t PeppersOf(const std::vector<std::int32_t>& element) {
    return static_cast<std::int32_t>(std::count(element.begin(), element.end(), Rules::Pepper));
}

TEST(DavazideroServerTest, PeppersPickEachFreeSpinsGridsAndStickyReelsFromTheTable) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    ASSERT_NE(dynamic_cast<const Dav*>(machine->Rules()), nullptr);
    const auto table = Dav::Table(machine->Definition());
    ASSERT_FALSE(table.empty());
    slotmaths::SpinRandom random(Seed);
    slotmaths::SeriesState state;
    std::set<std::int32_t> gridCounts;
    int stickySpins = 0;
    for (int spin = 0; spin < 6000 && (gridCounts.size() < 4 || stickySpins < 20); ++spin) {
        SCOPED_TRACE("spin " + std::to_string(spin));
        const bool inFree = state.FreeLeft > 0;
        const std::int32_t before = Dav::Peppers(state);
        const Rules::Row row = inFree ? Rules::RowFor(table, before).Chosen : Rules::Row{};
        ProtoMessage::JoinRoomResp room;
        machine->Rules()->WriteRoom(state, room);
        EXPECT_EQ(room.pepper_count, inFree ? before : 0);

        const auto reply = gameservertest::ServeSpin(*machine, random, state, Bet, Seed);
        gridCounts.insert(row.Grids);
        ASSERT_EQ(reply.pepper_results.size(), row.Grids > 1 ? static_cast<std::size_t>(row.Grids) : 0u);
        if (row.Grids > 1) {
            EXPECT_EQ(reply.free_spin_num, 0) << "no grid wins free spins while several play";
        }
        std::int32_t landed = 0;
        for (std::int32_t g = 0; g < row.Grids; ++g) {
            const auto& element =
                row.Grids > 1 ? reply.pepper_results[static_cast<std::size_t>(g)]->element : reply.element;
            landed += PeppersOf(element);
            for (std::size_t cell = 0; cell < element.size(); ++cell) {
                const auto reel = static_cast<std::int32_t>(cell % Reels);
                if (reel >= row.StickyFrom - 1) {
                    EXPECT_EQ(element[cell], Wild) << "grid " << g << " cell " << cell;
                }
            }
        }
        if (row.StickyFrom <= Reels) ++stickySpins;
        if (!inFree && reply.free_spin_num == 0) {
            EXPECT_EQ(Dav::Peppers(state), 0);
        }
        if (inFree && state.FreeLeft > 0) {
            EXPECT_EQ(Dav::Peppers(state), before + landed);
        }
    }
    EXPECT_EQ(gridCounts, (std::set<std::int32_t>{1, 2, 3, 4})) << "every grid count from one to four plays";
    EXPECT_GE(stickySpins, 20);
}

// A damaged stored series: a pepper count beyond what a series gathers, grids beyond the four, a first sticky reel
// below 1. Each is read as none (no peppers, one grid, no sticky reels) and the free spin counts its own peppers
// from there, never adding to the damaged count.
TEST(DavazideroServerTest, ADamagedStoredSeriesIsReadAsNoneAndItsSpinCountsFromThere) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    for (const std::vector<std::int64_t>& extension :
         {std::vector<std::int64_t>{2'147'483'647, 1, 999}, std::vector<std::int64_t>{-5, 1, 999},
          std::vector<std::int64_t>{1'000'001, 1, 999}, std::vector<std::int64_t>{0, 9, 999},
          std::vector<std::int64_t>{0, 1, -2'147'483'648}, std::vector<std::int64_t>{0, 1, 4'294'967'298}}) {
        SCOPED_TRACE(std::to_string(extension[0]) + " " + std::to_string(extension[1]) + " " +
                     std::to_string(extension[2]));
        slotmaths::SeriesState state;
        state.FreeLeft = 5;
        state.Bet = Bet;
        state.Extension = extension;
        const auto kept = Dav::Kept(state, true);
        EXPECT_GE(kept.Covers, 0);
        EXPECT_LE(kept.Covers, 1'000'000);
        EXPECT_GE(kept.Grids, 1);
        EXPECT_LE(kept.Grids, Rules::MaxGrids);
        EXPECT_GE(kept.StickyFrom, 1);
        const std::int32_t before = Dav::Peppers(state);
        EXPECT_EQ(before, extension[0] >= 0 && extension[0] <= 1'000'000 ? extension[0] : 0);
        slotmaths::SpinRandom random(Seed);
        const auto reply = gameservertest::ServeSpin(*machine, random, state, Bet, Seed);
        if (state.FreeLeft > 0) {
            std::int32_t landed = PeppersOf(reply.element);
            for (const auto& grid : reply.pepper_results) landed += PeppersOf(grid->element);
            if (!reply.pepper_results.empty()) landed -= PeppersOf(reply.element);
            EXPECT_EQ(Dav::Peppers(state), before + landed);
        }
    }
}

}  // namespace
