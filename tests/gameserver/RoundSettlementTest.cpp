// A spin's round is stored before its coins; a server stopped in between, or a disk that refuses the coins and
// then the round's removal, leaves a round that never moved the balance. Such a round is taken back before the
// next one is stored, and the next start takes back those left, of any player; every round whose coins were
// stored stays, also those of a store written before rounds were marked settled.

#include <gtest/gtest.h>
#include <unistd.h>

#include <sqlite3.h>

#include <filesystem>
#include <memory>

#include "FillableDisk.h"
#include "ZoneSession.h"
#include "protocol/ProtoMessages.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/game/SlotsGame.h"
#include "tools/gameserver/store/PlayerStore.h"
#include "tools/gameserver/store/RoundStore.h"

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

// The rounds in a file of their own, and kept with the accounts in the state file (a spin's round and coins then
// two commits to one log, the round's landing without the coins' as a cut between them leaves it).
class RoundSettlementLayouts : public ::testing::TestWithParam<bool> {};

TEST_P(RoundSettlementLayouts, AtStartTheRoundsWhoseCoinsWereNeverStoredAreTakenBack) {
    const bool ownFile = GetParam();
    const auto dir = std::filesystem::temp_directory_path() / ("lumora-settle-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto options = loopback::Options();
    options.StateFile = dir / "players";
    if (ownFile) options.RoundFile = dir / "rounds.db";
    const auto roundsAt = ownFile ? *options.RoundFile : *options.StateFile;
    std::int64_t settled = 0;
    std::int64_t orphan = 0;
    std::int64_t unmarked = 0;
    std::int64_t firstOrphan = 0;
    std::int64_t damagedMark = 0;
    {
        gameserver::PlayerStore players(options.StateFile);
        const auto store = ownFile ? std::make_unique<gameserver::RoundStore>(options.RoundFile)
                                   : std::make_unique<gameserver::RoundStore>(*players.Shared());
        auto& rounds = *store;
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
        // A player of an earlier store, whose rounds were never marked (nor chained): they are kept.
        const auto earlier = players.Create("device-2").record;
        auto old = Round(earlier, 0);
        ASSERT_TRUE(rounds.Append(old));
        unmarked = old.Id;
        // A new player whose first spin was cut off before its coins: no round of theirs was ever settled.
        const auto newcomer = players.Create("device-3").record;
        auto first_cut = Round(newcomer, 0);
        ASSERT_TRUE(rounds.Append(first_cut));
        firstOrphan = first_cut.Id;
        // A player whose mark is damaged: their rounds are kept as they are.
        auto marked = players.Create("device-4").record;
        auto kept = Round(marked, 0);
        ASSERT_TRUE(rounds.Append(kept));
        ASSERT_TRUE(players.UpdateWithSeries(marked, 1, {}, kept.Id));
        auto keptAbove = Round(marked, 0);
        ASSERT_TRUE(rounds.Append(keptAbove));
        damagedMark = keptAbove.Id;
    }
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(options.StateFile->c_str(), &db), SQLITE_OK);
        const std::string damage = "UPDATE player_values SET value = 'x' WHERE name = '" +
                                   std::string(gameserver::PlayerStore::SettledRoundName) + "' AND value = '" +
                                   std::to_string(damagedMark - 1) + "'";
        EXPECT_EQ(sqlite3_exec(db, damage.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_changes(db), 1);
        sqlite3_close(db);
    }
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(roundsAt.c_str(), &db), SQLITE_OK);
        const std::string unchain = "UPDATE rounds SET chain = '' WHERE id = " + std::to_string(unmarked);
        EXPECT_EQ(sqlite3_exec(db, unchain.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    {
        gameserver::GameServer server(options);
        server.Start();
        EXPECT_TRUE(server.Rounds().Find(settled));
        EXPECT_FALSE(server.Rounds().Find(orphan));
        EXPECT_TRUE(server.Rounds().Find(unmarked));
        EXPECT_FALSE(server.Rounds().Find(firstOrphan));
        EXPECT_TRUE(server.Rounds().Find(damagedMark));
        EXPECT_EQ(server.Rounds().Count(), 4u);
        server.Stop();
    }
    EXPECT_EQ(std::filesystem::exists(dir / "rounds.db"), ownFile);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(RoundSettlementTest, RoundSettlementLayouts, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "OwnRoundFile" : "WithTheAccounts";
                         });

// One player of the server that spins machine 1 and counts the spins acknowledged.
class Spinner : public loopback::ZoneSession {
public:
    void Enter(const gameserver::GameServer& server, const std::string& device) {
        ASSERT_NO_FATAL_FAILURE(LogIn(server, device));
        ProtoMessage::JoinRoomReq join;
        join.machine_id = 1;
        Ask("joinRoom", loopback::WithMessage(join));
        id = client.MySelf()->Name();
    }
    // The spin's error, "" when it was acknowledged.
    std::string Spin() {
        ProtoMessage::SpinReq spin;
        spin.bet = 100;
        spin.line = 25;
        const auto answers = Ask("spin", loopback::WithMessage(spin));
        const std::string error = answers.empty() ? "no answer" : ErrorOf(*answers.back());
        if (error.empty()) ++acknowledged;
        return error;
    }
    std::string id;
    std::size_t acknowledged = 0;
};

// The disk fills as a spin's coins are being stored, after its round was: the coins and the round's removal are
// both refused. Once the disk is freed the player spins on; another player's first spin meets a full disk just
// before the server stops. After a restart each player has one round per acknowledged spin.
TEST(RoundSettlementTest, AfterAFullDiskTheRoundsAreTheAcknowledgedSpins) {
    const auto dir = std::filesystem::temp_directory_path() / ("lumora-fill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto options = loopback::Options();
    options.StateFile = dir / "players";
    options.RoundFile = dir / "rounds.db";
    loopback::FillableDisk disk;
    Spinner regular;
    Spinner newcomer;
    {
        gameserver::GameServer server(options, std::make_shared<gameserver::SlotsGame>());
        server.Start();
        ASSERT_NO_FATAL_FAILURE(regular.Enter(server, "device-regular"));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(regular.Spin(), "");
        disk.FillAtWriteTo(options.StateFile->string());
        EXPECT_EQ(regular.Spin(), "spin not stored");
        EXPECT_TRUE(disk.Full());
        EXPECT_EQ(regular.Spin(), "spin not stored") << "a round still to be taken back holds the next one";
        disk.Free();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(regular.Spin(), "");
        EXPECT_EQ(server.Rounds().Rounds(regular.id, 1).size(), regular.acknowledged);

        ASSERT_NO_FATAL_FAILURE(newcomer.Enter(server, "device-newcomer"));
        disk.FillAtWriteTo(options.StateFile->string());
        EXPECT_EQ(newcomer.Spin(), "spin not stored");
        EXPECT_TRUE(disk.Full());
        server.Stop();
    }
    disk.Free();
    gameserver::GameServer restarted(options, std::make_shared<gameserver::SlotsGame>());
    restarted.Start();
    EXPECT_EQ(regular.acknowledged, 7u);
    EXPECT_EQ(restarted.Rounds().Rounds(regular.id, 1).size(), regular.acknowledged);
    EXPECT_EQ(restarted.Rounds().Rounds(newcomer.id, 1).size(), 0u);
    EXPECT_EQ(restarted.Rounds().Count(), regular.acknowledged);
    const auto rounds = restarted.Rounds().Rounds(regular.id, 1);
    EXPECT_EQ(rounds.back().BalanceAfter, restarted.Players().Find(regular.id)->Chips);
    restarted.Stop();
    std::filesystem::remove_all(dir);
}

class SpinOutsideAMachineTest : public ::testing::Test, protected loopback::ZoneSession {};

// A spin made without entering a machine is refused: no round is on record and no coin moves.
TEST_F(SpinOutsideAMachineTest, ItIsRefusedAndNothingIsRecorded) {
    gameserver::GameServer server(loopback::Options(), std::make_shared<gameserver::SlotsGame>());
    server.Start();
    ASSERT_NO_FATAL_FAILURE(LogIn(server, "device-7"));
    ProtoMessage::SpinReq spin;
    spin.bet = 100;
    spin.line = 25;
    const auto answers = Ask("spin", loopback::WithMessage(spin));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(ErrorOf(*answers.back()), "spin outside a machine room");
    const std::string id = client.MySelf()->Name();
    EXPECT_TRUE(server.Rounds().Rounds(id, 0).empty());
    EXPECT_EQ(server.Players().Find(id)->Chips, gameserver::PlayerStore::StartingChips);
    EXPECT_TRUE(server.Players().SettledRounds().empty());
    server.Stop();
}

}  // namespace
