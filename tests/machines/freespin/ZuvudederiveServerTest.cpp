// Machine 31, Zuvudederive, as the server plays it from its shipped definition: won free spins wait for their type,
// chosen by "whalesFeature" or by the first free spin's requested mode; type 1 doubles the spins left and plays
// three rows, type 2 plays four rows per reel on the third strip set with ways numbered on them; every round
// replays; the room reply brings the type in force, the third strip set and the gold percentages.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "slotdef/freespin/Rules_Zuvudederive.h"
#include "tools/gameserver/game/RoundServing.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/freespin/MachineRules_Zuvudederive.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using namespace slotmaths;
using slotdef::Rules_Zuvudederive;
using Whales = MachineRules_Zuvudederive;

// Drives the choice of a free spin type in three ways: through the rules' feature command and spin
// request on prepared states, through Choose inside a long run of served rounds, and through the
// room reply of a run in progress. The state links them: FreeLeft holds the spins won, FeatureMode
// stays 0 until a type is chosen, and the type then decides the rows and strips of the free spins.
// In the long run the choice has to come before the round is recorded, because the round is served
// and replayed from the recorded state.
constexpr int MachineId = 31;

std::shared_ptr<const SlotMachine> Zuvudederive() {
    return MachineFiles::LoadFile(gameserver::SlotsGameMachines::DefinitionsFolder() /
                                  gameserver::SlotsGameMachines::DefinitionFile(MachineId));
}

// Spins won, none played and no type set: the state in which a choice is accepted.
SeriesState Awaiting(std::int32_t won) {
    SeriesState state;
    state.FreeLeft = won;
    return state;
}

TEST(ZuvudederiveServerTest, TheChoiceSetsTheTypeOnceAndDoublesTheSpinsOfType1) {
    const auto machine = Zuvudederive();
    ASSERT_TRUE(machine && machine->Rules());
    const auto& rules = *machine->Rules();
    SpinRandom random(31), deals(32);
    // The type travels in a single byte, so the cast would cut a value above 255; the cases here
    // stay far below.
    const auto call = [&](std::int32_t type, SeriesState& state) {
        const std::vector<std::uint8_t> request = {0x08, static_cast<std::uint8_t>(type)};
        return rules.Feature({Whales::ChoiceCommand, request, random, deals, nullptr}, machine->Definition(), state);
    };
    struct Case {
        const char* says;
        SeriesState before;
        std::int32_t type;
        bool refused;
        std::int32_t left, mode;
    };
    // One free spin played without a type: the choice comes too late, although spins are left and
    // the mode is still 0.
    SeriesState started = Awaiting(7);
    started.FreeDone = 1;
    // Looks like 8 won spins already doubled by type 1; taking another choice could change the
    // count a second time.
    SeriesState chosen = Awaiting(16);
    chosen.FeatureMode = 1;
    // For a refused case, left and mode repeat the values before the call: nothing may change.
    const Case cases[] = {
        {"type 1 doubles", Awaiting(8), 1, false, 16, 1},
        {"type 2 keeps the count", Awaiting(10), 2, false, 10, 2},
        {"no such type", Awaiting(8), 3, true, 8, 0},
        {"nothing won", SeriesState{}, 1, true, 0, 0},
        {"the run has started", started, 2, true, 7, 0},
        {"a type chosen already", chosen, 1, true, 16, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        SeriesState state = c.before;
        if (c.refused) {
            EXPECT_THROW(call(c.type, state), FeatureRefused);
        } else {
            const auto answer = call(c.type, state);
            EXPECT_NE(answer.Reply, nullptr);
        }
        // Refused calls are checked here too, so a call that altered the state before throwing
        // would show.
        EXPECT_EQ(state.FreeLeft, c.left);
        EXPECT_EQ(state.FeatureMode, c.mode);
        if (c.refused) continue;
        // The first free spin's request carries the type too: it changes nothing once chosen.
        SeriesState again = state;
        // False means that no type was set by this call. Were it to choose again, type 1 would
        // turn 16 spins into 32.
        EXPECT_FALSE(rules.StartFreeSpins(machine->Definition(), c.type, again, random));
        EXPECT_EQ(again, state);
    }
    // A spin's request alone chooses as the command does.
    SeriesState byRequest = Awaiting(8);
    EXPECT_TRUE(rules.StartFreeSpins(machine->Definition(), 1, byRequest, random));
    EXPECT_EQ(byRequest.FreeLeft, 16);
}

TEST(ZuvudederiveServerTest, SuperFreeSpinsPlayFourRowsOnTheThirdStripsAndEveryRoundReplays) {
    const auto machine = Zuvudederive();
    ASSERT_TRUE(machine);
    const auto& definition = machine->Definition();
    // The definition itself gives three rows, so the fourth row of type 2 has to come from the
    // rules.
    ASSERT_EQ(definition.MaxRowCount(), 3);
    SpinRandom random(31);
    SeriesState state;
    // Indexed by type, so entry 0 stays unused.
    int series[3] = {};
    int replayed = 0;
    // Runs until both types have had five series; the cap bounds the loop and the counts after it
    // then fail.
    for (int spins = 0; spins < 400'000 && (series[1] < 5 || series[2] < 5); ++spins) {
        // The player's choice alternates between the types.
        if (Whales::AwaitsType(state)) {
            // An even number of series so far gives type 1, an odd one type 2: 0 % 2 + 1 = 1, then
            // 1 % 2 + 1 = 2.
            const std::int32_t type = (series[1] + series[2]) % 2 + 1;
            // Kept before Choose, which replaces FreeLeft with the count for the type.
            const std::int32_t won = state.FreeLeft;
            ASSERT_TRUE(Whales::Choose(type, state));
            EXPECT_EQ(state.FreeLeft, Rules_Zuvudederive::SpinsOf(type, won));
            ++series[type];
        }
        // Copied after the choice, so that the round, its replay and the checks below start from
        // the type in force. The state after the round would not do: the last free spin leaves
        // none, yet was itself a free spin.
        const SeriesState before = state;
        gameserver::RoundRecord round;
        round.Id = spins;
        round.Bet = 1000;
        round.Before = before;
        round.Seed = 31;
        round.Draws = random.Draws();
        ProtoMessage::SpinResp reply;
        gameserver::RoundServing::Serve(*machine, random, round, reply, nullptr);
        state = round.After;
        const bool free = before.FreeLeft > 0;
        const bool super = free && before.FeatureMode == Rules_Zuvudederive::SuperType;
        const int rows = super ? Rules_Zuvudederive::SuperRows : 3;
        ASSERT_EQ(reply.element.size(), static_cast<std::size_t>(5 * rows)) << "spin " << spins;
        // One row per reel makes a way: 3^5 = 243 in the base game and type 1, 4^5 = 1024 in type
        // 2.
        std::int64_t ways = 1;
        for (int reel = 0; reel < 5; ++reel) ways *= rows;
        for (const auto& pay : reply.line_pay) ASSERT_LT(pay->index, ways) << "spin " << spins;
        // Winning the spins must not pick a type by itself; the next pass of the loop does that
        // through AwaitsType.
        if (!free && round.FreeSpins > 0) {
            EXPECT_EQ(state.FeatureMode, 0) << "a won run waits for its type";
        }
        if (super) {
            ProtoMessage::JoinRoomResp room;
            // Written from the state before the spin, since the last spin of a run may already
            // have left its mode behind.
            SpinReply::WriteRoom(*machine, before, room);
            ASSERT_EQ(room.strip_info.size(), 3u);
            EXPECT_EQ(room.feature_mode, Rules_Zuvudederive::SuperType);
            for (int reel = 0; reel < 5; ++reel) {
                const auto strip = slotdef::ParseStrip(definition, room.strip_info[2]->strip[reel], "third");
                const auto stop = static_cast<std::size_t>(reply.strip_start_indexes[reel]);
                // The strip is a ring: on one of 30 symbols, stop 29 shows positions 29, 0, 1 and
                // 2 from the top down.
                for (int row = 0; row < rows; ++row)
                    ASSERT_EQ(reply.element[reel + 5 * row], strip[(stop + row) % strip.size()]);
            }
        }
        // Replays are limited to the first 300 free spins; base rounds are served but not replayed
        // here.
        if (free && replayed < 300) {
            ++replayed;
            ASSERT_EQ(gameserver::RoundServing::Replay(*machine, round), "") << "spin " << spins;
        }
    }
    EXPECT_GE(series[1], 5);
    EXPECT_GE(series[2], 5);
}

TEST(ZuvudederiveServerTest, TheRoomReplyBringsTheGoldPercentagesAndTheTypeInForce) {
    const auto machine = Zuvudederive();
    ASSERT_TRUE(machine);
    // A run under way, four spins played and six left with type 2 chosen, so the room has a type
    // to report.
    SeriesState state = Awaiting(6);
    state.FreeDone = 4;
    state.FeatureMode = 2;
    ProtoMessage::JoinRoomResp room;
    SpinReply::WriteRoom(*machine, state, room);
    EXPECT_EQ(room.feature_mode, 2);
    EXPECT_EQ(room.whales_gold_probability, Rules_Zuvudederive::GoldPercent);
    EXPECT_EQ(room.whales_free_spin_gold_probability, Rules_Zuvudederive::FreeSpinGoldPercent);
    ASSERT_EQ(room.strip_info.size(), 3u);
    // A third set filled with a copy of the second would pass the size check above but not this
    // one.
    EXPECT_NE(room.strip_info[2]->strip, room.strip_info[1]->strip);
}

}  // namespace
