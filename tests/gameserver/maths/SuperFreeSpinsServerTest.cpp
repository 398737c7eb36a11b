// Super free spins on the server: every Triggers-th series won in the base game is a super series, played at the
// average bet of its triggers; ZedereVarizedezo (75, every fifth, type 1, its own strips and smaller meters keyed by
// the bet before the average) and Ravivezo (80, every tenth, type 2, a value on every pay symbol of reels 1 to 4)
// play them from their shipped definitions until the super series has started and ended.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "slotdef/wheel/Rules_Ravivezo.h"
#include "slotdef/wheel/Rules_ZedereVarizedezo.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/engine/IdText.h"
#include "tools/gameserver/maths/wheel/MachineRules_Ravivezo.h"
#include "tools/gameserver/maths/wheel/MachineRules_ZedereVarizedezo.h"
#include "tools/gameserver/maths/engine/SpinReply.h"
#include "tools/gameserver/maths/features/SuperFreeSpins.h"

namespace {

using slotmaths::SeriesState;
using slotmaths::SuperFreeSpins;

// Drives the counter by hand, with the test in the machine's role: call Award on each trigger,
// then store the mode it returned and the free spins won. Award reads the trigger's bet from the
// state and, on the third, replaces it with the average.
TEST(SuperFreeSpinsTest, TheTriggerThatCompletesTheCountOpensTheSuperSeriesAtTheTriggersAverageBet) {
    const SuperFreeSpins super({.Triggers = 3, .PlainMode = 0, .SuperMode = 1, .Slot = 2});
    struct Case {
        const char* what;
        std::vector<std::int64_t> bets;
        std::int64_t average;
    };
    // Worked through with a unit of 50: 100 + 200 + 350 = 650, a third is 216, and that rounds
    // down to 200. Three bets of 10 average 10, which would round to 0 and is raised to 50
    // instead.
    const std::vector<Case> cases = {
        {"a whole average", {100, 200, 300}, 200},
        {"rounded down to the bet unit", {100, 200, 350}, 200},
        {"never below one unit", {10, 10, 10}, 50},
    };
    for (const auto& c : cases) {
        SeriesState state;
        // Two numbers already in place, matching Slot = 2: the count keeps its own numbers from
        // index 2 on and must leave these alone.
        state.Extension = {7, 8};
        for (std::size_t i = 0; i < c.bets.size(); ++i) {
            state.Bet = c.bets[i];
            const bool last = i + 1 == c.bets.size();
            EXPECT_EQ(super.Award(state, 50), last ? 1 : 0) << c.what << ", trigger " << i + 1;
            state.FeatureMode = last ? 1 : 0;
            state.FreeLeft = 10;
            // While the super series lasts the full count of 3 stays on show; before that it is
            // the number of triggers so far.
            EXPECT_EQ(super.Shown(state), last ? 3 : static_cast<std::int32_t>(i + 1)) << c.what;
            if (!last) {
                // Between triggers only Extension is carried over, which shows that the count and
                // the bets gathered so far live there and nowhere else in the state.
                SeriesState next;
                next.Extension = state.Extension;
                state = next;
            }
        }
        EXPECT_TRUE(super.JustWon(state)) << c.what;
        EXPECT_EQ(state.Bet, c.average) << c.what;
        EXPECT_EQ(super.AverageBet(state), c.average) << c.what;
        // The bet of the last trigger must survive being replaced by the average, since a machine
        // may key other things by it.
        EXPECT_EQ(super.BetBefore(state), c.bets.back()) << c.what;
        EXPECT_EQ(state.Extension[0], 7) << c.what << ": the numbers before the count are the machine's";
        // Ends the super series by hand. Shown and AverageBet must drop to 0 from this state
        // alone, with no further call to Award.
        state.FreeLeft = 0;
        state.FeatureMode = 0;
        EXPECT_EQ(super.Shown(state), 0) << c.what << ": the count starts again";
        EXPECT_EQ(super.AverageBet(state), 0) << c.what;
    }
}

// Plays base spins at alternating bets until a super series has been won; returns the reply that won it, with
// the bets of the triggers counted into `triggers` and the plain series' modes checked on the way.
template <typename Check>
ProtoMessage::SpinResp PlayUntilSuper(const slotmaths::SlotMachine& machine, slotmaths::SpinRandom& random,
                                      SeriesState& state, std::uint64_t seed, std::int32_t plainMode,
                                      std::int32_t superMode, std::vector<std::int64_t>& triggers, Check plainTrigger) {
    // The bets differ so that an average can be told from any single bet. The index advances on
    // series spins as well, so the triggers' bets follow no fixed order.
    const std::int64_t bets[] = {1000, 2000, 5000};
    for (int spin = 0; spin < 60000; ++spin) {
        // Read before the spin is served, because serving it may start or end a series.
        const bool base = !state.InSeries();
        const std::int64_t bet = bets[spin % 3];
        // Set for paid spins only; inside a series the state's bet belongs to the series and must
        // not be touched.
        if (base) state.Bet = bet;
        const auto reply = gameservertest::ServeSpin(machine, random, state, bet, seed);
        // Free spins won during a series are passed over: only those won by a base spin count as
        // triggers.
        if (!base || reply.free_spin_num < 1) continue;
        // Recorded before the mode is checked, so the list also holds the trigger that wins the
        // super series, as its last entry.
        triggers.push_back(bet);
        if (reply.feature_mode == superMode) return reply;
        EXPECT_EQ(reply.feature_mode, plainMode) << "trigger " << triggers.size();
        plainTrigger(reply, static_cast<std::int32_t>(triggers.size()));
    }
    // Reached when the limit runs out. The empty reply is of no use, so callers assert the number
    // of triggers before going on.
    ADD_FAILURE() << "no super series in 60000 spins";
    return {};
}

// Works out the expected bet apart from the code under test: whole division by the count, then
// down to a multiple of the unit. The list must not be empty. It does not raise a small average to
// one unit as Award does, so it suits only averages of a unit or more.
std::int64_t Average(const std::vector<std::int64_t>& bets, std::int64_t unit) {
    return std::accumulate(bets.begin(), bets.end(), std::int64_t{0}) / static_cast<std::int64_t>(bets.size()) / unit *
           unit;
}

TEST(SuperFreeSpinsServerTest, RavivezosTenthTriggerPlaysSuperFreeSpinsAtTheAverageBetWithValuesEverywhere) {
    using Shared = slotdef::Rules_Ravivezo;
    const auto machine = gameservertest::ShippedMachine(80);
    constexpr std::uint64_t seed = 80;
    slotmaths::SpinRandom random(seed);
    SeriesState state;
    std::vector<std::int64_t> triggers;
    // Modes 1 and 2 are the plain and the super series. On the way, each plain trigger must show
    // its running number and no average bet.
    const auto won = PlayUntilSuper(*machine, random, state, seed, 1, 2, triggers,
                                    [](const ProtoMessage::SpinResp& reply, std::int32_t n) {
                                        EXPECT_EQ(reply.free_spin_count, n);
                                        EXPECT_EQ(reply.average_bet, 0);
                                    });
    ASSERT_EQ(triggers.size(), 10u);
    const std::int64_t average = Average(triggers, machine->Definition().BetUnit());
    EXPECT_EQ(won.free_spin_count, 10);
    EXPECT_EQ(won.average_bet, average);
    EXPECT_EQ(state.Bet, average);
    ProtoMessage::JoinRoomResp room;
    // Asks the rules directly, so only their own part of the room reply is filled; the count and
    // the average must be there for a player who rejoins before the first super spin.
    machine->Rules()->WriteRoom(state, room);
    EXPECT_EQ(room.free_spin_count, 10);
    EXPECT_EQ(room.average_bet, average);

    int superSpins = 0;
    while (state.FreeLeft > 0) {
        const auto reply = gameservertest::ServeSpin(*machine, random, state, 1000, seed);
        ++superSpins;
        for (int row = 0; row < Shared::Rows; ++row) {
            // Starts at reel 1 and stops before the jackpot reel, as the promise of a value covers
            // only the reels between. Cells that hold no pay symbol are left unchecked.
            for (int reel = 1; reel < Shared::JackpotReel; ++reel) {
                const auto cell = static_cast<std::size_t>(reel + Shared::Reels * row);
                if (Shared::IsPay(reply.element[cell])) {
                    EXPECT_GT(reply.chip_mutiplier[cell], 0) << "reel " << reel << " row " << row;
                }
            }
        }
    }
    // Without this, a series that never ran would pass, since the checks inside the loop would not
    // have been reached.
    EXPECT_GT(superSpins, 0);
    // Emptied first, so that a field WriteRoom leaves alone cannot keep its value from the earlier
    // call.
    room = {};
    machine->Rules()->WriteRoom(state, room);
    EXPECT_EQ(room.free_spin_count, 0) << "the count starts again";
    EXPECT_EQ(room.average_bet, 0);
    gameservertest::ServeSpin(*machine, random, state, 2000, seed);
    EXPECT_EQ(state.Bet, 2000) << "the next paid spin plays its own bet";
}

TEST(SuperFreeSpinsServerTest, ZedereVarizedezosFifthTriggerPlaysTheSuperStripsAndMetersAtTheAverageBet) {
    using Shared = slotdef::Rules_ZedereVarizedezo;
    using Rules = slotmaths::MachineRules_ZedereVarizedezo;
    const auto machine = gameservertest::ShippedMachine(75);
    constexpr std::uint64_t seed = 75;
    slotmaths::SpinRandom random(seed);
    SeriesState state;
    std::vector<std::int64_t> triggers;
    const auto won =
        PlayUntilSuper(*machine, random, state, seed, Shared::PlainFreeSpins, Shared::SuperFreeSpins, triggers,
                       [](const ProtoMessage::SpinResp& reply, std::int32_t) { EXPECT_EQ(reply.average_bet, 0); });
    ASSERT_EQ(triggers.size(), static_cast<std::size_t>(Shared::Hearts));
    const std::int64_t average = Average(triggers, machine->Definition().BetUnit());
    // The meters belong to the bet of the last trigger, not to the average the series is played
    // at, so the two values are followed separately from here on.
    const std::int64_t key = triggers.back();
    EXPECT_EQ(won.average_bet, average);
    EXPECT_EQ(state.Bet, average);
    ASSERT_TRUE(won.pawSitivelyInfoMsg);
    EXPECT_EQ(won.pawSitivelyInfoMsg->bet, key) << "the meters of the bet that won it";

    ProtoMessage::JoinRoomResp room;
    slotmaths::SpinReply::WriteRoom(*machine, state, room);
    EXPECT_EQ(room.feature_mode, Shared::SuperFreeSpins);
    EXPECT_EQ(room.bonus, Shared::Hearts);
    EXPECT_EQ(room.pepper_count, key);
    EXPECT_EQ(room.average_bet, average);
    // Three pairs of strip sets: 0 and 1 the base game, 2 and 3 the plain free spins, 4 and 5 the
    // super series. The sets within a pair are equal.
    ASSERT_EQ(room.strip_info.size(), 6u);
    const auto& d = machine->Definition();
    EXPECT_EQ(room.strip_info[1]->strip, room.strip_info[0]->strip);
    EXPECT_EQ(room.strip_info[3]->strip, room.strip_info[2]->strip);
    EXPECT_NE(room.strip_info[2]->strip, room.strip_info[0]->strip) << "the definition's free strips";
    EXPECT_EQ(room.strip_info[4]->strip, room.strip_info[5]->strip);
    // The super strips are taken from the reply and not from the definition, so the windows below
    // are checked against what the client is told.
    std::vector<std::vector<std::int32_t>> superStrips;
    for (const auto& text : room.strip_info[4]->strip)
        superStrips.push_back(slotmaths::IdText::Split(text).value_or(std::vector<std::int32_t>{}));
    ASSERT_EQ(superStrips.size(), d.Reels.size());
    EXPECT_NE(superStrips[0], d.Reels[0].Strip);

    int superSpins = 0;
    while (state.FreeLeft > 0) {
        // Taken before the spin, because serving it can change the meters, and what decides the
        // window is whether a reel was wild going in.
        const auto meters = Rules::MetersOf(state, key);
        const auto reply = gameservertest::ServeSpin(*machine, random, state, 1000, seed);
        ++superSpins;
        ASSERT_TRUE(reply.pawSitivelyInfoMsg);
        EXPECT_EQ(reply.pawSitivelyInfoMsg->bet, key);
        for (int reel = 0; reel < Shared::Reels; ++reel) {
            const auto r = static_cast<std::size_t>(reel);
            EXPECT_LE(reply.pawSitivelyInfoMsg->goldNumList[r], Shared::MeterSize_Super[r]);
            if (meters.WildLeft[r] > 0) continue;
            // A reel that is not wild shows its super strip from its stop.
            const auto& strip = superStrips[r];
            for (int row = 0; row < Shared::Rows; ++row) {
                // Wraps at the strip's end: on a strip of 40 ids, a stop of 39 shows positions 39,
                // 0 and 1 in its first three rows.
                const auto at =
                    (static_cast<std::size_t>(reply.strip_start_indexes[r]) + static_cast<std::size_t>(row)) %
                    strip.size();
                EXPECT_EQ(reply.element[static_cast<std::size_t>(reel + Shared::Reels * row)], strip[at])
                    << "reel " << reel << " row " << row;
            }
        }
    }
    EXPECT_GT(superSpins, 0);
    room = {};
    slotmaths::SpinReply::WriteRoom(*machine, state, room);
    EXPECT_EQ(room.bonus, 0) << "the hearts go out";
    EXPECT_EQ(room.pepper_count, 0);
    EXPECT_EQ(room.average_bet, 0);
    // Served after the series has ended, at a bet that may differ from the key, to show that the
    // meters follow the paid bet again.
    const auto next = gameservertest::ServeSpin(*machine, random, state, 2000, seed);
    ASSERT_TRUE(next.pawSitivelyInfoMsg);
    EXPECT_EQ(next.pawSitivelyInfoMsg->bet, 2000) << "the next paid spin plays the meters of its own bet";
}

}  // namespace
