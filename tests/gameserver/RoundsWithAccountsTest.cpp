// A server given a state file and no round file keeps its rounds in the state file's database, beside the
// accounts: a restart finds them there, a changed round is quarantined there as in a file of its own, and tables
// there that are no round store's are refused with the accounts left whole. A folder of the earlier layout, its
// rounds in rounds.db beside the state file, goes on keeping them in that file. Kept with the accounts, a spin's
// writes are one commit, and a commit refused at its end leaves no round, no coins and no answer that shows them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "FillableDisk.h"
#include "StoreFileSql.h"
#include "ZoneSession.h"
#include "protocol/ProtoMessages.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/game/SlotsGame.h"
#include "tools/gameserver/store/PlayerStore.h"
#include "tools/gameserver/store/RoundStore.h"

namespace {

class RoundsWithAccountsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("lumora-rounds-with-accounts-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        options = loopback::Options();
        options.StateFile = dir / "players";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Logs a new guest in, spins machine 1 `spins` times (each acknowledged) and stops; the guest's id.
    std::string Play(int spins) {
        gameserver::GameServer server(options, std::make_shared<gameserver::SlotsGame>());
        server.Start();
        loopback::ZoneSession player;
        player.LogIn(server, "device-" + std::to_string(++guests));
        const std::string id = player.client.MySelf()->Name();
        ProtoMessage::JoinRoomReq join;
        join.machine_id = 1;
        player.Ask("joinRoom", loopback::WithMessage(join));
        ProtoMessage::SpinReq spin;
        spin.bet = 100;
        spin.line = 25;
        for (int i = 0; i < spins; ++i) {
            const auto answers = player.Ask("spin", loopback::WithMessage(spin));
            EXPECT_EQ(answers.empty() ? "no answer" : loopback::ZoneSession::ErrorOf(*answers.back()), "");
        }
        server.Stop();
        return id;
    }

    std::filesystem::path dir;
    gameserver::ServerOptions options;
    int guests = 0;
};

using gameservertest::Alter;

bool HasTable(const std::filesystem::path& file, const char* table) {
    return gameservertest::NumberOf(file,
                                    std::string("SELECT count(*) FROM sqlite_master WHERE name = '") + table + "'") > 0;
}

// Where the rounds go: a file of their own only when one is named or an earlier version left one beside the state
// file; the state file named as the round file is the accounts' database itself, kept on its one connection.
TEST_F(RoundsWithAccountsTest, TheRoundsHaveAFileOfTheirOwnOnlyWhenOneIsNamedOrFound) {
    std::filesystem::create_directories(dir);
    const auto beside = dir / gameserver::ServerOptions::RoundFileName;
    const auto named = dir / "elsewhere.db";
    const struct {
        const char* name;
        bool state;
        std::optional<std::filesystem::path> roundFile;
        bool earlierFile;
        std::optional<std::filesystem::path> own;
    } cases[] = {
        {"in memory", false, std::nullopt, false, std::nullopt},
        {"a state file only", true, std::nullopt, false, std::nullopt},
        {"an earlier round file beside it", true, std::nullopt, true, beside},
        {"a round file named", true, named, true, named},
        {"the state file named as the round file", true, dir / "players", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(beside);
        if (c.earlierFile) std::ofstream(beside) << "";
        gameserver::ServerOptions chosen;
        if (c.state) chosen.StateFile = dir / "players";
        chosen.RoundFile = c.roundFile;
        EXPECT_EQ(chosen.RoundsFile(), c.own);
    }
}

TEST_F(RoundsWithAccountsTest, TheRoundsAreKeptInTheStateFileAndARestartFindsThem) {
    const std::string id = Play(3);
    EXPECT_FALSE(std::filesystem::exists(dir / gameserver::ServerOptions::RoundFileName));
    EXPECT_TRUE(HasTable(*options.StateFile, "rounds"));
    {
        gameserver::PlayerStore players(options.StateFile);
        gameserver::RoundStore rounds(*players.Shared());
        const auto played = rounds.Rounds(id, 1);
        ASSERT_EQ(played.size(), 3u);
        EXPECT_EQ(played.back().BalanceAfter, players.Find(id)->Chips);
        ASSERT_EQ(players.SettledRounds().size(), 1u);
        EXPECT_EQ(players.SettledRounds()[0].second, played.back().Id);
    }
    // A second session of the same folder chains on from the first.
    const std::string second = Play(2);
    gameserver::GameServer server(options, std::make_shared<gameserver::SlotsGame>());
    server.Start();
    EXPECT_EQ(server.Rounds().Rounds(id, 1).size(), 3u);
    EXPECT_EQ(server.Rounds().Rounds(second, 1).size(), 2u);
    EXPECT_EQ(server.Rounds().Count(), 5u);
    server.Stop();
}

TEST_F(RoundsWithAccountsTest, AFolderOfTheEarlierLayoutKeepsItsRoundsInItsRoundFile) {
    const auto roundFile = dir / gameserver::ServerOptions::RoundFileName;
    std::string earlier;
    std::int64_t earlierRound = 0;
    {
        gameserver::PlayerStore players(options.StateFile);
        gameserver::RoundStore rounds(roundFile);
        auto player = players.Create("device-earlier").record;
        earlier = player.Id;
        gameserver::RoundRecord round;
        round.PlayerId = player.Id;
        round.MachineId = 1;
        round.Bet = 100;
        round.BalanceBefore = player.Chips;
        round.BalanceAfter = player.Chips - 100;
        ASSERT_TRUE(rounds.Append(round));
        player.Chips = round.BalanceAfter;
        ASSERT_TRUE(players.UpdateWithSeries(player, 1, {}, round.Id));
        earlierRound = round.Id;
    }
    const std::string id = Play(2);
    EXPECT_FALSE(HasTable(*options.StateFile, "rounds")) << "the accounts' file took rounds";
    gameserver::RoundStore rounds(roundFile);
    EXPECT_TRUE(rounds.Find(earlierRound));
    EXPECT_EQ(rounds.Rounds(earlier, 1).size(), 1u);
    EXPECT_EQ(rounds.Rounds(id, 1).size(), 2u);
}

TEST_F(RoundsWithAccountsTest, AChangedRoundIsQuarantinedAndTablesOfAnotherKindAreRefused) {
    const std::string id = Play(3);
    Alter(*options.StateFile, "UPDATE rounds SET win = win + 1000 WHERE id = 2");
    {
        gameserver::PlayerStore players(options.StateFile);
        gameserver::RoundStore rounds(*players.Shared());
        EXPECT_EQ(rounds.Rounds(id, 1).size(), 1u);
        EXPECT_TRUE(HasTable(*options.StateFile, "rounds_quarantine"));
    }
    // A rounds table that is not the round store's: the server does not start, and the file is left as it was.
    Alter(*options.StateFile, "DROP TABLE rounds; DROP TABLE rounds_quarantine; CREATE TABLE rounds (note TEXT)");
    {
        gameserver::GameServer server(options, std::make_shared<gameserver::SlotsGame>());
        EXPECT_THROW(server.Start(), std::runtime_error);
    }
    gameserver::PlayerStore players(options.StateFile);
    EXPECT_THROW(gameserver::RoundStore(*players.Shared()), std::runtime_error);
    ASSERT_TRUE(players.Find(id)) << "the accounts are usable after the refusal";
    auto record = *players.Find(id);
    record.Chips = 77;
    EXPECT_TRUE(players.Update(record));
    EXPECT_EQ(players.Find(id)->Chips, 77);
}

// The built-in game taking forced stops, so that a spin's messages do not depend on the draws (a free spin earns
// no experience).
std::shared_ptr<gameserver::SlotsGame> ForcedGame() {
    auto game = std::make_shared<gameserver::SlotsGame>();
    game->MachineSide().AllowTestStops(true);
    return game;
}

// A logged-in guest in machine 1's room, spinning at the first bet step at stops that win nothing.
class Spinner : public loopback::ZoneSession {
public:
    void Enter(const gameserver::GameServer& server) {
        ASSERT_NO_FATAL_FAILURE(LogIn(server, "device-spinner"));
        ProtoMessage::JoinRoomReq join;
        join.machine_id = 1;
        Ask("joinRoom", loopback::WithMessage(join));
        id = client.MySelf()->Name();
    }
    // The commands of the messages the spin brought: its answer, then its experience.
    std::vector<std::string> Spin() {
        ProtoMessage::SpinReq spin;
        spin.bet = 100;
        spin.line = 25;
        spin.test_data = {7, 7, 7, 7, 7};
        std::vector<std::string> brought;
        for (const auto* answer : Ask("spin", loopback::WithMessage(spin))) {
            const std::string error = ErrorOf(*answer);
            brought.push_back(answer->GetString("cmd") + (error.empty() ? "" : ": " + error));
        }
        return brought;
    }
    std::string id;
};

// The commits a spin makes (its round, its coins and series, the challenges' progress): one where the rounds share
// the accounts' connection, one per change where they have a file of their own.
TEST_F(RoundsWithAccountsTest, ASpinIsOneCommitWithTheAccounts) {
    const struct {
        const char* name;
        bool ownFile;
        gameserver::GroupCommit::Sequence commits;
    } cases[] = {{"with the accounts", false, 1}, {"a round file of their own", true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        options.RoundFile = c.ownFile ? std::optional(dir / "rounds.db") : std::nullopt;
        gameserver::GameServer server(options, ForcedGame());
        server.Start();
        Spinner player;
        ASSERT_NO_FATAL_FAILURE(player.Enter(server));
        for (int spin = 0; spin < 3; ++spin) {
            const auto before = server.StoreCommits().Written();
            ASSERT_EQ(player.Spin().back(), "updateexp");
            EXPECT_EQ(server.StoreCommits().Written() - before, c.commits);
        }
        const auto rounds = server.Rounds().Rounds(player.id, 1);
        ASSERT_EQ(rounds.size(), 3u);
        EXPECT_EQ(rounds.back().BalanceAfter, server.Players().Find(player.id)->Chips);
        server.Stop();
    }
}

// The disk fills as the spin's one commit is written: the spin is refused and none of its messages goes out (no coin
// update, no challenge push); neither its round nor its coins are stored. Once the disk is freed the player spins on,
// and after a restart the rounds are the acknowledged spins.
TEST_F(RoundsWithAccountsTest, ASpinWhoseCommitIsRefusedLeavesNothing) {
    loopback::FillableDisk disk;
    Spinner player;
    std::int64_t chips = 0;
    {
        gameserver::GameServer server(options, ForcedGame());
        server.Start();
        ASSERT_NO_FATAL_FAILURE(player.Enter(server));
        ASSERT_EQ(player.Spin().back(), "updateexp");
        chips = server.Players().Find(player.id)->Chips;
        disk.FillAtWriteTo(options.StateFile->string());
        EXPECT_EQ(player.Spin(), std::vector<std::string>{"spin: spin not stored"});
        EXPECT_TRUE(disk.Full());
        EXPECT_EQ(server.Players().Find(player.id)->Chips, chips);
        EXPECT_EQ(server.Rounds().Rounds(player.id, 1).size(), 1u);
        disk.Free();
        ASSERT_EQ(player.Spin().back(), "updateexp");
        chips = server.Players().Find(player.id)->Chips;
        server.Stop();
    }
    gameserver::GameServer restarted(options, ForcedGame());
    restarted.Start();
    const auto rounds = restarted.Rounds().Rounds(player.id, 1);
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_EQ(rounds.back().BalanceAfter, chips);
    EXPECT_EQ(restarted.Players().Find(player.id)->Chips, chips);
    restarted.Stop();
}

}  // namespace
