// Machine 33, Zoredi, as the server plays it from its shipped definition: seeded re-spin series through the
// machine's spin (chips hold, a new chip sets the counter back, the collection pays value x bet and each jackpot
// once, a full grid the grand besides) with their replies and replays; the server's pools paying a jackpot and
// starting again only once the spin is stored; and a series left half-way that the room reply shows and a
// restarted server resumes.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <unistd.h>

#include "tests/gameserver/RecordingZone.h"
#include "tools/gameserver/FeatureReply.h"
#include "tools/gameserver/JackpotPools.h"
#include "tools/gameserver/RoundServing.h"
#include "tools/gameserver/SlotsGameMachines.h"
#include "tools/gameserver/maths/MachineFiles.h"
#include "tools/gameserver/maths/MachineRules_Zoredi.h"
#include "tools/gameserver/maths/SpinReply.h"

namespace {

using slotmaths::SeriesState;
using Zoredi = slotmaths::MachineRules_Zoredi;
using Zone = gameservertest::RecordingZone;

constexpr int MachineId = 33;

std::filesystem::path Definitions() { return std::filesystem::path(LUMORA_SOURCE_DIR) / "assets" / "SlotMachines"; }

// Pools of fixed coins per type at any bet, counting what they paid.
class CountingPools : public slotmaths::ChipJackpots {
public:
    std::int64_t Pay(std::int32_t type, std::int64_t) override {
        ++paid[type];
        return 1'000'000 * (type + 1);
    }
    std::map<std::int32_t, int> paid;
};

TEST(ZorediServerTest, SeededSeriesHoldTheirChipsSetTheCounterBackAndCollectEachChipOnce) {
    const auto machine = slotmaths::MachineFiles::LoadFile(Definitions() / slotmaths::MachineFiles::FileName(MachineId));
    const auto* rules = dynamic_cast<const Zoredi*>(machine->Rules());
    ASSERT_NE(rules, nullptr);
    const auto& chips = rules->HoldFeature().Chips();
    const std::map<std::int32_t, std::int32_t> jackpotOf = {{26, 0}, {27, 1}, {28, 2}};
    constexpr std::int64_t bet = 2000;

    constexpr std::uint64_t seed = 33;
    slotmaths::SpinRandom random(seed);
    int series = 0, resets = 0, fullGrids = 0;
    for (int spin = 0; spin < 2'000'000 && (series < 40 || resets == 0 || fullGrids == 0); ++spin) {
        SeriesState state;
        slotmaths::SpinOutcome out;
        machine->Play(state, bet, random, out);
        if (state.ReSpinLeft == 0 && out.Jackpots.empty()) {
            // No series: the generic chip never stays on the window, and the reply lists no re-spins.
            for (const auto id : out.Window.Cells) ASSERT_NE(id, 12);
            ASSERT_FALSE(out.ReSpinsLeft) << "spin " << spin;
            continue;
        }
        ++series;
        SCOPED_TRACE("series from spin " + std::to_string(spin));
        ASSERT_EQ(out.ReSpinsLeft, 3);
        ASSERT_EQ(state.ReSpinLeft, 3);
        ASSERT_GE(rules->HoldFeature().ChipCount(out.Window), 6);
        auto previous = out.Window.Cells;
        int left = 3;
        CountingPools pools;
        while (state.ReSpinLeft > 0) {
            gameserver::RoundRecord round;
            round.Bet = bet;
            round.Seed = seed;
            round.Draws = random.Draws();
            round.Before = state;
            ProtoMessage::SpinResp reply;
            gameserver::RoundServing::Serve(*machine, random, round, reply, &pools);
            state = round.After;
            ASSERT_EQ(reply.element.size(), 15u);
            bool landed = false;
            for (std::size_t cell = 0; cell < 15; ++cell) {
                if (chips.Of(previous[cell])) {
                    ASSERT_EQ(reply.element[cell], previous[cell]) << "cell " << cell << " held its chip";
                } else if (chips.Of(reply.element[cell])) {
                    landed = true;
                }
            }
            const bool full = std::all_of(reply.element.begin(), reply.element.end(),
                                          [&](std::int32_t id) { return chips.Of(id) != nullptr; });
            resets += landed && left < 3;
            left = landed ? 3 : left - 1;
            ASSERT_EQ(reply.re_spin_num, full ? 0 : left);
            EXPECT_EQ(gameserver::RoundServing::Replay(*machine, round), "");
            if (reply.re_spin_num > 0) {
                ASSERT_EQ(reply.win_sum, 0);
                ASSERT_TRUE(reply.jackpot_result.empty());
                previous = reply.element;
                continue;
            }
            // The collection: reel by reel from the left, each reel from the top.
            std::int64_t coins = 0;
            std::vector<std::pair<std::int32_t, std::int32_t>> expected;  // type, cell
            for (int reel = 0; reel < 5; ++reel) {
                for (int row = 0; row < 3; ++row) {
                    const int cell = reel + 5 * row;
                    const auto* chip = chips.Of(reply.element[static_cast<std::size_t>(cell)]);
                    if (!chip) continue;
                    const auto jackpot = jackpotOf.find(chip->Id);
                    if (jackpot == jackpotOf.end()) {
                        coins += chip->Multiplier * bet;
                    } else {
                        expected.emplace_back(jackpot->second, cell);
                        coins += 1'000'000 * (jackpot->second + 1);
                    }
                }
            }
            if (full) {
                ++fullGrids;
                expected.emplace_back(3, -1);
                coins += 4'000'000;
            }
            ASSERT_EQ(reply.jackpot_result.size(), expected.size());
            std::map<std::int32_t, int> paid;
            for (std::size_t k = 0; k < expected.size(); ++k) {
                EXPECT_EQ(reply.jackpot_result[k]->type, expected[k].first);
                EXPECT_EQ(reply.jackpot_result[k]->index, expected[k].second);
                ++paid[expected[k].first];
            }
            EXPECT_EQ(pools.paid, paid) << "each jackpot paid once";
            EXPECT_EQ(reply.win_sum, coins);
            EXPECT_EQ(round.Win, coins);
            EXPECT_EQ(state.ReSpinLeft, 0);
            EXPECT_EQ(state.ReSpinWon, 0);
            EXPECT_TRUE(state.Extension.empty());
        }
    }
    EXPECT_GE(series, 40);
    EXPECT_GT(resets, 0) << "a chip landing during the re-spins set the counter back";
    EXPECT_GT(fullGrids, 0);
}

TEST(ZorediServerTest, ThePoolsPayAtTheBetAndStartAgainOnlyOnceTheSpinIsSettled) {
    gameserver::JackpotPools jackpots;
    const auto base = jackpots.MachineValues("zorediJackpot", Zoredi::Tiers);
    jackpots.Bet(MachineId, 5000, false);
    const auto grown = jackpots.MachineValues("zorediJackpot", Zoredi::Tiers);
    ASSERT_GT(grown[1], base[1]);

    gameserver::ChipPools pools(jackpots, "zorediJackpot", Zoredi::Tiers);
    EXPECT_EQ(pools.Pay(1, 20'000), grown[1] * 2);
    // The same pool a second time in one spin: from its base.
    EXPECT_EQ(pools.Pay(1, 20'000), base[1] * 2);
    EXPECT_EQ(pools.Pay(3, 5'000), grown[3] / 2);
    EXPECT_EQ(pools.Pay(4, 5'000), 0);
    EXPECT_EQ(jackpots.MachineValues("zorediJackpot", Zoredi::Tiers), grown) << "nothing moves before the spin is stored";

    pools.Settle();
    const auto after = jackpots.MachineValues("zorediJackpot", Zoredi::Tiers);
    EXPECT_EQ(after, (std::vector<std::int64_t>{grown[0], base[1], grown[2], base[3]}));
    jackpots.Bet(MachineId, 100, false);
    EXPECT_EQ(jackpots.MachineValues("zorediJackpot", Zoredi::Tiers)[1], base[1] + 100);
}

TEST(ZorediServerTest, ASeriesLeftHalfWayShowsInTheRoomReplyAndResumesAfterARestart) {
    const auto dir = std::filesystem::temp_directory_path() / ("lumora-zoredi-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "players.db";
    const auto start = [](std::uint64_t seed) {
        auto machines = std::make_unique<gameserver::SlotsGameMachines>();
        machines->Seed(seed);
        machines->LoadDefinitions(Definitions());
        return machines;
    };
    // Six chips held on the left two reels and reel 2's top cell, two re-spins left.
    std::vector<std::int32_t> held(15, 0);
    for (const int cell : {0, 1, 2, 5, 6, 10}) held[static_cast<std::size_t>(cell)] = cell == 2 ? 26 : 16;
    SeriesState state;
    state.Bet = 1000;
    state.BetIndex = 3;
    state.ReSpinLeft = 2;
    state.ReSpinDone = 1;
    state.Extension.assign(1, 15);
    state.Extension.insert(state.Extension.end(), held.begin(), held.end());

    std::string id;
    std::int64_t before = 0, won = 0;
    bool ended = false;
    // One re-spin on a server; the held chips of its reply are the ones that must stay.
    const auto reSpin = [&](gameserver::SlotsGameMachines& machines, Zone& zone) {
        ProtoMessage::SpinReq request;
        request.bet = 1000;
        machines.OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
        const auto reply = zone.Last<ProtoMessage::SpinResp>("spin");
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->element.size(), 15u);
        for (std::size_t cell = 0; cell < 15; ++cell) {
            if (held[cell] != 0) {
                ASSERT_EQ(reply->element[cell], held[cell]) << "cell " << cell;
            }
            if (reply->element[cell] >= 16) held[cell] = reply->element[cell];
        }
        won += reply->win_sum;
        ended = reply->re_spin_num == 0;
    };
    {
        Zone zone(file);
        id = zone.current;
        before = zone.Player().Chips;
        ASSERT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), MachineId, state));
        auto machines = start(4);
        ProtoMessage::JoinRoomResp room;
        machines->EnterRoom(zone, MachineId, room);
        EXPECT_EQ(room.respin_left_count, 2);
        EXPECT_EQ(room.already_respin_count, 1);
        EXPECT_EQ(room.sticky_list, held);
        // The pools shown at a bet are what a jackpot pays at it, and every bet plays for them.
        ASSERT_EQ(room.zoredi_jackpot_info.size(), 1u);
        const auto& info = *room.zoredi_jackpot_info.front();
        ASSERT_EQ(info.bet_options.size(), room.bet_config->bet_option.size());
        for (const auto& option : info.bet_options) {
            EXPECT_EQ(slotmaths::ChipJackpots::AtBet(slotmaths::ChipJackpots::PoolBet, option->bet),
                      static_cast<std::int64_t>(option->multiplier * slotmaths::ChipJackpots::PoolBet));
        }
        EXPECT_EQ(info.major_min_bet, 0);
        EXPECT_EQ(info.grand_min_bet, 0);
        ASSERT_NO_FATAL_FAILURE(reSpin(*machines, zone));
        ASSERT_FALSE(ended) << "the seed plays on";
    }
    // The server restarts: the room reply shows the series as the last re-spin left it, and it plays on.
    Zone zone(file);
    zone.current = id;
    auto machines = start(5);
    ProtoMessage::JoinRoomResp room;
    machines->EnterRoom(zone, MachineId, room);
    const auto stored = zone.Players().FindSeries(id, MachineId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(room.respin_left_count, stored->ReSpinLeft);
    EXPECT_EQ(room.already_respin_count, 2);
    EXPECT_EQ(room.sticky_list, held);
    for (int spins = 0; spins < 60 && !ended; ++spins) ASSERT_NO_FATAL_FAILURE(reSpin(*machines, zone));
    ASSERT_TRUE(ended);
    // Re-spins cost nothing: the balance grew by the collection alone, the value chips at the series' bet.
    EXPECT_GE(won, 5 * 1000);
    EXPECT_EQ(zone.Player().Chips, before + won);
    EXPECT_FALSE(zone.Players().FindSeries(id, MachineId)->InSeries());
    std::filesystem::remove_all(dir);
}

}  // namespace
