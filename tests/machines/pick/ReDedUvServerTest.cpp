// Machine 77, ReDedUv, as the server plays it from its shipped definition: a wild on the big reel carries a
// multiplier drawn for the spin, which its cell's mark names; every way through it pays that many times and lists
// it, 1 for the way's other wilds, and the spin's win is the ways' units at their multipliers. Every spin replays
// as served.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/pick/MachineRules_ReDedUv.h"

namespace {

using slotmaths::SeriesState;
using Rules = slotdef::Rules_ReDedUv;

constexpr int MachineId = 77;
constexpr std::int64_t Bet = 500;

TEST(ReDedUvServerRulesTest, WaysThroughTheBigReelsWildPayItsMultiplierAndListIt) {
    const auto machine = gameservertest::ShippedMachine(MachineId);
    ASSERT_NE(dynamic_cast<const slotmaths::MachineRules_ReDedUv*>(machine->Rules()), nullptr);
    constexpr std::uint64_t seed = 60;
    slotmaths::SpinRandom random(seed);
    const std::int32_t most = static_cast<std::int32_t>(Rules::WildMultiplierWeights.size());
    std::vector<bool> seen(static_cast<std::size_t>(most) + 1, false);
    bool unmarked = false;
    const auto done = [&] { return unmarked && std::all_of(seen.begin() + 2, seen.end(), [](bool b) { return b; }); };
    for (int spin = 0; spin < 40'000 && !done(); ++spin) {
        SeriesState state;
        gameserver::RoundRecord round;
        const auto reply = gameservertest::ServeSpin(*machine, random, state, Bet, seed, &round);
        if (HasFailure()) return;
        // The big reel's wild and its mark.
        int wildCell = -1;
        for (int row = 0; row < Rules::Rows; ++row) {
            const int cell = row * Rules::Reels + Rules::BigReel;
            if (reply.element[static_cast<std::size_t>(cell)] == Rules::WildSymbol && wildCell < 0) wildCell = cell;
        }
        std::int32_t multiplier = 1;
        for (const auto& mark : reply.wild_multipliers) {
            ASSERT_EQ(mark->index, wildCell) << "spin " << spin << ": only the big reel's wild is marked";
            multiplier = mark->multiplier;
        }
        ASSERT_LE(multiplier, most) << "spin " << spin;
        if (wildCell >= 0 && reply.wild_multipliers.empty()) unmarked = true;
        std::int64_t units = 0;
        for (const auto& pay : reply.line_pay) {
            std::int32_t listed = 1;
            for (const auto m : pay->multipliers) {
                if (m != 1) {
                    EXPECT_EQ(m, multiplier) << "spin " << spin << " way " << pay->index;
                    listed = m;
                }
            }
            if (listed > 1) seen[static_cast<std::size_t>(listed)] = true;
            units += pay->value * listed;
        }
        EXPECT_EQ(reply.win_sum, units * round.Multiplier + reply.scatter_win) << "spin " << spin;
    }
    for (std::int32_t m = 2; m <= most; ++m)
        EXPECT_TRUE(seen[static_cast<std::size_t>(m)]) << "a way paid " << m << " times";
    EXPECT_TRUE(unmarked) << "a wild of multiplier 1 carries no mark";
}

}  // namespace
