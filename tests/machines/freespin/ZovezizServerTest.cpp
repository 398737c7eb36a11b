// Machine 32, Zoveziz, as the server plays it from its shipped definition: the trigger counts scatters and wilds
// reel by reel from the first reel; in free spins every way through a wild of the second or fourth reel pays 3, 5
// or 15 times and lists those multipliers, one per wild of the way (a single 15 for the two), and a trigger's
// scatter win takes the counted wilds' multiple; base spins list no multipliers. Every spin replays as served.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/TestPaths.h"
#include "tools/gameserver/game/RoundServing.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/freespin/MachineRules_Zoveziz.h"

namespace {

using slotmaths::SeriesState;
using Zoveziz = slotmaths::MachineRules_Zoveziz;
using Rules = slotdef::Rules_Zoveziz;

// Checks the trigger on hand-made windows, then serves spins from hand-made states and works out
// each reply again from its own window. The second test decodes a way's number into cells,
// collects the wilds it passes and compares the listed multipliers, the scatter win and the total
// with the reply. Both tests call the same TriggerOf, so the first one pins down by fixed numbers
// what the second relies on.
constexpr int MachineId = 32;
constexpr std::int64_t Bet = 500;
constexpr std::int32_t W = Rules::WildSymbol;
constexpr std::int32_t S = Rules::ScatterSymbol;

std::shared_ptr<const slotmaths::SlotMachine> Machine() {
    const auto definitions = std::filesystem::path(testpaths::SourceDir()) / "assets" / "SlotMachines";
    return slotmaths::MachineFiles::LoadFile(definitions / slotmaths::MachineFiles::FileName(MachineId));
}

// The cells come row by row from the top, five to a row, and there must be 15 of them: the
// assignment replaces what Resize laid out, while the reel and row counts stay.
slotmaths::Grid WindowOf(const std::vector<std::int32_t>& cells) {
    slotmaths::Grid grid;
    grid.Resize(5, 3);
    grid.Cells = cells;
    return grid;
}

TEST(ZovezizServerTest, TheTriggerCountsScattersAndWildsFromTheFirstReelAndItsWildsMultiplyInFreeSpins) {
    const auto machine = Machine();
    // A definition loaded with other rules would make the static calls below say nothing about the
    // machine as served.
    ASSERT_NE(dynamic_cast<const Zoveziz*>(machine->Rules()), nullptr);
    const auto& d = machine->Definition();
    struct Case {
        const char* name;
        std::vector<std::int32_t> cells;
        int count;
        std::int64_t freeMultiple;
    };
    // Count adds up symbols, not reels, until a reel shows neither scatter nor wild. In the last
    // case reel 0 gives two scatters and reel 1 a wild, so 3. In the fourth, reel 2 breaks the
    // chain at 2, so the wild on reel 3 adds neither to the count nor to the multiple, which stays
    // 3 instead of 15.
    const Case cases[] = {
        {"scatter, wild, scatter", {S, 2, 3, 4, 5, 6, W, S, 8, 9, 10, 2, 3, 4, 5}, 3, 3},
        {"scatters on the first and third reels", {S, 2, S, 4, 5, 6, 7, 8, 9, 10, 2, 3, 4, 5, 6}, 1, 1},
        {"every reel, wilds on the second and fourth", {S, W, S, W, S, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2}, 5, 15},
        {"the fourth reel's wild beyond the chain", {S, W, 2, W, S, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2}, 2, 3},
        {"two on one reel", {S, W, 3, 4, 5, S, 7, 8, 9, 10, 2, 3, 4, 5, 6}, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto window = WindowOf(c.cells);
        // The flag changes the multiple alone: the same window counts the same in both modes, and
        // a base trigger keeps multiple 1.
        const auto base = Zoveziz::TriggerOf(d, window, false);
        const auto free = Zoveziz::TriggerOf(d, window, true);
        EXPECT_EQ(base.Count, c.count);
        EXPECT_EQ(free.Count, c.count);
        EXPECT_EQ(base.Multiple, 1);
        EXPECT_EQ(free.Multiple, c.freeMultiple);
    }
}

TEST(ZovezizServerTest, FreeSpinWaysListTheirWildsMultipliersAndPayThem) {
    const auto machine = Machine();
    const auto& d = machine->Definition();
    constexpr std::uint64_t seed = 32;
    slotmaths::SpinRandom random(seed);
    bool seen3 = false, seen5 = false, seen15 = false, retrigger = false, baseWays = false;
    // Ends as soon as all five situations have been seen; the cap keeps a situation that does not
    // come up from running on, and its flag then fails below.
    for (int spin = 0; spin < 40'000 && !(seen3 && seen5 && seen15 && retrigger && baseWays); ++spin) {
        SeriesState state;
        // Three spins in four are free. The state is built anew for each spin and the one after
        // the round is dropped, so free spins need no trigger before them.
        const bool free = spin % 4 != 0;
        if (free) {
            state.FreeLeft = 5;
            state.Bet = Bet;
            state.FeatureMode = 1;
        }
        gameserver::RoundRecord round;
        round.Bet = Bet;
        round.Seed = seed;
        round.Draws = random.Draws();
        round.Before = state;
        ProtoMessage::SpinResp reply;
        gameserver::RoundServing::Serve(*machine, random, round, reply);
        ASSERT_EQ(gameserver::RoundServing::Replay(*machine, round), "");
        const auto window = WindowOf(reply.element);
        std::int64_t units = 0;
        for (const auto& pay : reply.line_pay) {
            // The way's rows from its number, the first reel the lowest digit.
            std::vector<std::int32_t> expected;
            std::int64_t multiplier = 1;
            int index = pay->index;
            // Way 5 is 2 + 1 * 3: row 2 on reel 0, row 1 on reel 1 and row 0 on the others.
            for (int reel = 0; reel < 5; ++reel, index /= 3) {
                const auto id = window.At(reel, index % 3);
                // The way ends at the first reel showing neither its symbol nor a wild; the digits
                // after it have no say in the multipliers.
                if (id != W && id != pay->type) break;
                // Collected in base spins too, where nothing is multiplied, so that baseWays can
                // tell that a base way went through a wild and still listed nothing.
                if (id == W) expected.push_back(Rules::WildMultiplier(reel));
                if (id == W && free) multiplier *= Rules::WildMultiplier(reel);
            }
            EXPECT_EQ(pay->multipliers, free ? Rules::ReplyMultipliers(expected) : std::vector<std::int32_t>{})
                << "spin " << spin << " way " << pay->index;
            // The reply's value leaves the wilds' multiplier out, so it is applied here: a way of
            // value 10 through wilds on reels 1 and 3 adds 10 * 3 * 5 = 150 units in a free spin
            // and 10 in a base spin.
            units += pay->value * multiplier;
            seen3 = seen3 || pay->multipliers == std::vector<std::int32_t>{3};
            seen5 = seen5 || pay->multipliers == std::vector<std::int32_t>{5};
            seen15 = seen15 || pay->multipliers == std::vector<std::int32_t>{15};
            baseWays = baseWays || (!free && !expected.empty());
        }
        const auto trigger = Zoveziz::TriggerOf(d, window, free);
        // In a free spin a wild counted on reel 1 triples this win; in a base spin the multiple is
        // 1.
        EXPECT_EQ(reply.scatter_win, d.ScatterSymbol()->PayFor(trigger.Count) * trigger.Multiple * Bet) << "spin " << spin;
        // The round's multiplier applies to the ways alone; the scatter win is added after it.
        EXPECT_EQ(reply.win_sum, units * round.Multiplier + reply.scatter_win) << "spin " << spin;
        // Three counted symbols win free spins in both modes, so a free spin can win more.
        EXPECT_EQ(reply.free_spin_num > 0, trigger.Count >= 3) << "spin " << spin;
        retrigger = retrigger || (free && reply.free_spin_num > 0 && trigger.Multiple > 1);
    }
    EXPECT_TRUE(seen3 && seen5 && seen15) << "ways through each multiplying wild";
    EXPECT_TRUE(retrigger) << "a retrigger with a multiplying wild";
    EXPECT_TRUE(baseWays) << "base ways through a wild";
}

}  // namespace
