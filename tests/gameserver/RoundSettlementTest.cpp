// A spin's round is stored before its coins; a server stopped in between leaves a round that never moved the
// balance. The next start takes such rounds back and keeps every round whose coins were stored, also those of a
// store written before rounds were marked settled.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ZoneSession.h"
#include "protocol/ProtoMessages.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/PlayerStore.h"
#include "tools/gameserver/RoundStore.h"
#include "tools/gameserver/SlotsGame.h"

namespace {

gameserver::RoundRecord Round(const gameserver::PlayerRecord& player, std::int64_t win) {
    gameserver::RoundRecord round;
    round.PlayerId = player.Id;
    round.MachineId = 1;
    round.Bet = 100;
    round.BalanceBefore = player.Chips;
    round.Win = win;
    round.BalanceAfter = player.Chips - round.Bet + win;
    return round;
}

TEST(RoundSettlementTest, AtStartTheRoundsWhoseCoinsWereNeverStoredAreTakenBack) {
    const auto dir = std::filesystem::temp_directory_path() / ("lumora-settle-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto options = loopback::Options();
    options.StateFile = dir / "players";
    options.RoundFile = dir / "rounds.db";
    std::int64_t settled = 0;
    std::int64_t orphan = 0;
    std::int64_t unmarked = 0;
    {
        gameserver::PlayerStore players(options.StateFile);
        gameserver::RoundStore rounds(options.RoundFile);
        auto player = players.Create("device-1").record;
        // A spin whose coins were stored, then one cut off before its coins.
        auto first = Round(player, 500);
        ASSERT_TRUE(rounds.Append(first));
        player.Chips = first.BalanceAfter;
        ASSERT_TRUE(players.UpdateWithSeries(player, 1, {}, first.Id));
        auto cut = Round(player, 0);
        ASSERT_TRUE(rounds.Append(cut));
        settled = first.Id;
        orphan = cut.Id;
        // A player of an earlier store, whose rounds were never marked: they are kept.
        const auto earlier = players.Create("device-2").record;
        auto old = Round(earlier, 0);
        ASSERT_TRUE(rounds.Append(old));
        unmarked = old.Id;
    }
    {
        gameserver::GameServer server(options);
        server.Start();
        EXPECT_TRUE(server.Rounds().Find(settled));
        EXPECT_FALSE(server.Rounds().Find(orphan));
        EXPECT_TRUE(server.Rounds().Find(unmarked));
        EXPECT_EQ(server.Rounds().Count(), 2u);
        server.Stop();
    }
    std::filesystem::remove_all(dir);
}

class SpinOutsideAMachineTest : public ::testing::Test, protected loopback::ZoneSession {};

// A spin made without entering a machine pays its bet like any other: its round is on record and settled.
TEST_F(SpinOutsideAMachineTest, ItsRoundIsRecordedAndSettled) {
    gameserver::GameServer server(loopback::Options(), std::make_shared<gameserver::SlotsGame>());
    server.Start();
    ASSERT_NO_FATAL_FAILURE(LogIn(server, "device-7"));
    ProtoMessage::SpinReq spin;
    spin.bet = 100;
    spin.line = 25;
    const auto answers = Ask("spin", loopback::WithMessage(spin));
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(ErrorOf(*answers.back()), "");
    const std::string id = client.MySelf()->Name();
    const auto rounds = server.Rounds().Rounds(id, 0);
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0].Bet, 100);
    EXPECT_EQ(rounds[0].BalanceAfter, server.Players().Find(id)->Chips);
    EXPECT_EQ(rounds[0].BalanceBefore - rounds[0].BalanceAfter, 100);
    const auto settled = server.Players().SettledRounds();
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(settled[0], std::make_pair(id, rounds[0].Id));
    server.Stop();
}

}  // namespace
