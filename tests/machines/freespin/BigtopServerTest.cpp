// Machine 29, Bigtop, as the server plays it from its shipped definition: the wild multipliers it draws sit on
// wilds and multiply every way of the spin; a ticket's win is listed as the wild's; in free spins every landed
// ticket is collected into the series' stored total, the tickets a window covered stay wild on their strip, and
// each upgrade level the total reaches turns its symbol wild from the next free spin on, as the room reply's
// total (pepper_count) lets a returning client work out again, also after the server restarts; a base spin starts
// the next series from none.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include <unistd.h>

#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/RoundServing.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/freespin/MachineRules_Bigtop.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace {

using slotmaths::SeriesState;
using Bigtop = slotmaths::MachineRules_Bigtop;

constexpr int MachineId = 29;
constexpr std::int64_t Bet = 500;

using gameservertest::Definitions;

std::shared_ptr<const slotmaths::SlotMachine> Machine() {
    return gameservertest::ShippedMachine(MachineId);
}

// Serves the next spin of `state` as the server does, checks its replay and moves `state` on.
ProtoMessage::SpinResp Serve(const slotmaths::SlotMachine& machine, slotmaths::SpinRandom& random, SeriesState& state,
                             std::uint64_t seed, gameserver::RoundRecord* served = nullptr) {
    return gameservertest::ServeSpin(machine, random, state, Bet, seed, served);
}

TEST(BigtopServerTest, WildMultipliersSitOnWildsAndMultiplyEveryWayOfTheSpin) {
    const auto machine = Machine();
    ASSERT_NE(dynamic_cast<const Bigtop*>(machine->Rules()), nullptr);
    constexpr std::uint64_t seed = 29;
    slotmaths::SpinRandom random(seed);
    int multiplied = 0, ticketWins = 0;
    for (int spin = 0; spin < 20'000 && (multiplied < 20 || ticketWins < 5); ++spin) {
        SeriesState state;
        // Every other spin a free spin, where tickets land.
        if (spin % 2 == 1) {
            state.FreeLeft = 5;
            state.Bet = Bet;
            state.FeatureMode = 1;
        }
        gameserver::RoundRecord round;
        const auto reply = Serve(*machine, random, state, seed, &round);
        std::int64_t factor = 1;
        std::set<std::int32_t> cells;
        for (const auto& mark : reply.wild_multipliers) {
            ASSERT_GE(mark->index, 0);
            ASSERT_LT(mark->index, 20);
            EXPECT_EQ(reply.element[static_cast<std::size_t>(mark->index)], Bigtop::WildSymbol) << "spin " << spin;
            EXPECT_TRUE(cells.insert(mark->index).second);
            EXPECT_GE(mark->multiplier, 2);
            factor *= mark->multiplier;
        }
        EXPECT_LE(reply.wild_multipliers.size(), Bigtop::MostMultiplied);
        std::int64_t units = 0;
        std::set<std::int32_t> ways;
        for (const auto& pay : reply.line_pay) {
            EXPECT_TRUE(ways.insert(pay->index).second) << "way " << pay->index << " pays once";
            EXPECT_NE(pay->type, Bigtop::CollectedSymbol) << "a ticket's win is listed as the wild's";
            units += pay->value;
            ticketWins += pay->type == Bigtop::WildSymbol;
        }
        EXPECT_EQ(reply.win_sum, units * factor * round.Multiplier + reply.scatter_win) << "spin " << spin;
        multiplied += factor > 1 && units > 0;
    }
    EXPECT_GE(multiplied, 20);
    EXPECT_GE(ticketWins, 5);
}

TEST(BigtopServerTest, FreeSpinsCollectTicketsAndEachLevelTurnsItsSymbolWildFromTheNextSpinOn) {
    const auto machine = Machine();
    const auto* rules = dynamic_cast<const Bigtop*>(machine->Rules());
    ASSERT_NE(rules, nullptr);
    ASSERT_EQ(rules->Levels().size(), 4u);
    constexpr std::uint64_t seed = 2929;
    slotmaths::SpinRandom random(seed);
    bool everyLevel = false;
    for (int series = 0; series < 200 && !everyLevel; ++series) {
        SeriesState state;
        state.Bet = Bet;
        state.FreeLeft = 40;
        state.FeatureMode = 1;
        std::int32_t total = 0;
        // The window positions of each reel's strip that showed a ticket, which later windows show wild.
        std::vector<std::set<std::int32_t>> turned(5);
        while (state.FreeLeft > 0) {
            SCOPED_TRACE("series " + std::to_string(series) + ", free spin " + std::to_string(state.FreeDone + 1));
            const auto upgraded = slotdef::Rules_Bigtop::Reached(rules->Levels(), total);
            ProtoMessage::JoinRoomResp room;
            slotmaths::SpinReply::WriteRoom(*machine, state, room);
            EXPECT_EQ(room.pepper_count, total);
            gameserver::RoundRecord round;
            const auto reply = Serve(*machine, random, state, seed, &round);
            std::int32_t landed = 0;
            for (std::size_t cell = 0; cell < reply.element.size(); ++cell) {
                const auto id = reply.element[cell];
                landed += id == Bigtop::CollectedSymbol;
                EXPECT_TRUE(std::find(upgraded.begin(), upgraded.end(), id) == upgraded.end())
                    << "symbol " << id << " was upgraded to the wild at " << total;
            }
            for (std::size_t reel = 0; reel < 5; ++reel) {
                const auto& strip = machine->Definition().Reels[reel].FreeStrip;
                const auto length = static_cast<std::int32_t>(strip.size());
                for (std::int32_t row = -1; row < 4; ++row) {
                    const auto position = (reply.strip_start_indexes[reel] + row + length) % length;
                    if (row >= 0 && turned[reel].count(position)) {
                        EXPECT_EQ(reply.element[reel + 5 * static_cast<std::size_t>(row)], Bigtop::WildSymbol);
                    }
                    if (strip[static_cast<std::size_t>(position)] == Bigtop::CollectedSymbol)
                        turned[reel].insert(position);
                }
            }
            total += landed;
            if (state.FreeLeft > 0) {
                EXPECT_EQ(Bigtop::Collected(state), total);
            }
        }
        // The series is over: nothing of it is left for the next one.
        EXPECT_TRUE(state.Extension.empty());
        everyLevel = total >= rules->Levels().back().Total;
    }
    EXPECT_TRUE(everyLevel) << "no series reached the last level";

    // A base spin after a series left unfinished starts the next series from none.
    SeriesState stale;
    stale.Extension = {7, Bigtop::PositionCode(2, 3)};
    Serve(*machine, random, stale, seed);
    EXPECT_TRUE(stale.Extension.empty() || stale.FreeLeft > 0);
    if (stale.FreeLeft > 0) {
        EXPECT_EQ(Bigtop::Collected(stale), 0);
    }
}

TEST(BigtopServerTest, ARunLeftHalfWayShowsItsTotalInTheRoomReplyAndPlaysOnAfterARestart) {
    const auto dir = gameservertest::FreshFolder("lumora-bigtop-");
    const auto file = dir / "players.db";
    // Four free spins left of a run that has collected 7 tickets and turned one strip position wild.
    SeriesState state;
    state.Bet = 1000;
    state.FreeLeft = 4;
    state.FreeDone = 6;
    state.FeatureMode = 1;
    state.Extension = {7, Bigtop::PositionCode(1, 0)};
    std::string id;
    const auto started = [](std::uint64_t seed) {
        auto machines = std::make_unique<gameserver::SlotsGameMachines>();
        machines->Seed(seed);
        machines->LoadDefinitions(Definitions());
        return machines;
    };
    const auto freeSpin = [](gameserver::SlotsGameMachines& machines, gameservertest::RecordingZone& zone) {
        ProtoMessage::SpinReq request;
        request.bet = 1000;
        machines.OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
        return zone.Last<ProtoMessage::SpinResp>("spin");
    };
    std::int32_t total = 7;
    {
        gameservertest::RecordingZone zone(file);
        id = zone.current;
        ASSERT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), MachineId, state));
        auto machines = started(4);
        ProtoMessage::JoinRoomResp room;
        machines->EnterRoom(zone, MachineId, room);
        EXPECT_EQ(room.left_free_spin_number, 4);
        EXPECT_EQ(room.pepper_count, 7);
        const auto reply = freeSpin(*machines, zone);
        ASSERT_TRUE(reply);
        total += static_cast<std::int32_t>(
            std::count(reply->element.begin(), reply->element.end(), Bigtop::CollectedSymbol));
    }
    // The server restarts: the room reply carries the total as the last free spin left it.
    gameservertest::RecordingZone zone(file);
    zone.current = id;
    auto machines = started(5);
    ProtoMessage::JoinRoomResp room;
    machines->EnterRoom(zone, MachineId, room);
    EXPECT_EQ(room.left_free_spin_number, 3);
    EXPECT_EQ(room.pepper_count, total);
    const auto stored = zone.Players().FindSeries(id, MachineId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(Bigtop::Collected(*stored), total);
    EXPECT_NE(std::find(stored->Extension.begin(), stored->Extension.end(), Bigtop::PositionCode(1, 0)),
              stored->Extension.end())
        << "the position turned wild stays so";
    std::filesystem::remove_all(dir);
}

TEST(BigtopServerTest, TheLevelsFollowTheDefinitionAndARulesObjectNeedsItsText) {
    using Level = slotdef::Rules_Bigtop::Level;
    const std::vector<Level> levels = {{3, 5}, {6, 4}, {10, 3}, {15, 2}};
    struct Case {
        std::int32_t total;
        std::vector<std::int32_t> changed;
        std::vector<std::int32_t> reached;
    };
    const Case cases[] = {
        {0, {}, {}},         {2, {}, {}},         {3, {}, {5}},          {9, {}, {5, 4}},
        {9, {5}, {4}},       {40, {}, {5, 4, 3, 2}}, {40, {5, 4, 3, 2}, {}}, {-1, {}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(slotdef::Rules_Bigtop::Reached(levels, c.total, c.changed), c.reached) << c.total;
    // Fewer levels: the missing ones never apply; a repeated symbol counts once.
    EXPECT_EQ(slotdef::Rules_Bigtop::Reached({{1, 4}, {2, 4}}, 5), std::vector<std::int32_t>{4});
    EXPECT_THROW(Bigtop(""), slotmaths::DefinitionError);
}

}  // namespace
