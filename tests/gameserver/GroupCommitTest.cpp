// The stores' commits are synced in groups: a change is read back at once but counts as durable only once a sync
// covered it, and the server holds every answer until the commits before it are durable, in the order sent.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FillableDisk.h"
#include "ZoneSession.h"
#include "protocol/ProtoMessages.h"
#include "tests/realtime/Loopback.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/game/SlotsGame.h"
#include "tools/gameserver/store/ChangeQueue.h"
#include "tools/gameserver/store/GroupCommit.h"
#include "tools/gameserver/store/PlayerStore.h"
#include "tools/gameserver/store/RoundStore.h"

namespace {

std::filesystem::path Folder(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(GroupCommitTest, AHeldCommitIsReadBackButNotDurableUntilSynced) {
    const auto dir = Folder("lumora-group-commit");
    std::string id;
    {
        gameserver::GroupCommit commits;
        std::vector<gameserver::GroupCommit::Sequence> reported;
        commits.OnDurable([&](gameserver::GroupCommit::Sequence durable) { reported.push_back(durable); });
        gameserver::PlayerStore players(dir / "players", &commits);
        gameserver::RoundStore rounds(dir / "rounds.db", &commits);

        commits.Hold();
        auto player = players.Create("device-1").record;
        id = player.Id;
        player.Chips = 1234;
        ASSERT_TRUE(players.Update(player));
        gameserver::RoundRecord round;
        round.PlayerId = id;
        round.MachineId = 1;
        ASSERT_TRUE(rounds.Append(round));
        EXPECT_EQ(commits.Written(), 3u) << "one commit each, in either store";
        EXPECT_EQ(commits.Durable(), 0u);
        EXPECT_EQ(players.Find(id)->Chips, 1234) << "a change is read back before it is durable";
        EXPECT_EQ(rounds.Count(), 1u);

        commits.Release();
        commits.WaitDurable();
        EXPECT_EQ(commits.Durable(), 3u);
        commits.OnDurable({});
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.back(), 3u);
    }
    gameserver::PlayerStore players(dir / "players");
    gameserver::RoundStore rounds(dir / "rounds.db");
    EXPECT_EQ(players.Find(id)->Chips, 1234);
    EXPECT_EQ(rounds.Count(), 1u);
    std::filesystem::remove_all(dir);
}

// A sync the disk refuses makes nothing durable: the commits wait for a sync that works.
TEST(GroupCommitTest, AFailedSyncLeavesItsCommitsNotDurableUntilASyncWorks) {
    const auto dir = Folder("lumora-group-failed-sync");
    std::atomic<int> syncs{0};
    std::atomic<bool> durableWhileFailing{false};
    gameserver::GroupCommit* watching = nullptr;
    gameserver::GroupCommit commits([&](int fd) {
        if (++syncs <= 2) {
            if (watching->Durable() != 0) durableWhileFailing = true;
            errno = EIO;
            return -1;
        }
        return ::fdatasync(fd);
    });
    watching = &commits;
    gameserver::PlayerStore players(dir / "players", &commits);
    commits.Hold();
    auto player = players.Create("device-1").record;
    commits.Release();
    commits.WaitDurable();
    EXPECT_GE(syncs.load(), 3) << "tried again after each failure";
    EXPECT_FALSE(durableWhileFailing.load());
    EXPECT_EQ(commits.Durable(), commits.Written());
    EXPECT_TRUE(players.Find(player.Id).has_value());
    std::filesystem::remove_all(dir);
}

// Counts the syncs of each file by its name.
class SyncCounter {
public:
    gameserver::GroupCommit::SyncFile Sync() {
        return [this](int fd) {
            const auto name = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd)).filename().string();
            {
                std::lock_guard lock(mutex_);
                ++counts_[name];
            }
            return ::fdatasync(fd);
        };
    }
    std::map<std::string, int> Counts() const {
        std::lock_guard lock(mutex_);
        return counts_;
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, int> counts_;
};

// A sync covers the logs that took commits since their last sync, and no other.
TEST(GroupCommitTest, OnlyTheLogsThatTookCommitsAreSynced) {
    const auto dir = Folder("lumora-group-logs");
    SyncCounter syncs;
    {
        gameserver::GroupCommit commits(syncs.Sync());
        gameserver::PlayerStore players(dir / "players", &commits);
        gameserver::RoundStore rounds(dir / "rounds.db", &commits);
        commits.Hold();
        auto player = players.Create("device-1").record;
        gameserver::RoundRecord round;
        round.PlayerId = player.Id;
        round.MachineId = 1;
        ASSERT_TRUE(rounds.Append(round));
        commits.Release();
        commits.WaitDurable();
        EXPECT_EQ(syncs.Counts(), (std::map<std::string, int>{{"players-wal", 1}, {"rounds.db-wal", 1}}));

        player.Chips = 99;
        ASSERT_TRUE(players.Update(player));
        commits.WaitDurable();
        EXPECT_EQ(syncs.Counts(), (std::map<std::string, int>{{"players-wal", 2}, {"rounds.db-wal", 1}}));
        EXPECT_EQ(commits.Durable(), commits.Written());
    }
    std::filesystem::remove_all(dir);
}

// Rounds kept with the accounts (the players' store lends its database): a spin's round and its coins are two
// commits to one log, and one sync makes both durable.
TEST(GroupCommitTest, ARoundKeptWithTheAccountsIsDurableWithItsCoinsInOneSync) {
    const auto dir = Folder("lumora-group-one-log");
    SyncCounter syncs;
    gameserver::RoundRecord round;
    {
        gameserver::GroupCommit commits(syncs.Sync());
        gameserver::PlayerStore players(dir / "players", &commits);
        gameserver::RoundStore rounds(*players.Shared());
        auto player = players.Create("device-1").record;
        commits.WaitDurable();
        const auto before = syncs.Counts();
        commits.Hold();
        round.PlayerId = player.Id;
        round.MachineId = 1;
        round.BalanceAfter = 1234;
        ASSERT_TRUE(rounds.Append(round));
        player.Chips = round.BalanceAfter;
        ASSERT_TRUE(players.UpdateWithSeries(player, 1, {}, round.Id));
        EXPECT_EQ(commits.Written(), commits.Durable() + 2) << "the round and the coins, one commit each";
        commits.Release();
        commits.WaitDurable();
        auto after = syncs.Counts();
        after["players-wal"] -= before.at("players-wal");
        EXPECT_EQ(after, (std::map<std::string, int>{{"players-wal", 1}}));
    }
    gameserver::PlayerStore players(dir / "players");
    gameserver::RoundStore rounds(*players.Shared());
    EXPECT_EQ(rounds.Find(round.Id)->BalanceAfter, 1234);
    EXPECT_EQ(players.SettledRounds(), (std::vector<std::pair<std::string, std::int64_t>>{{round.PlayerId, round.Id}}));
    std::filesystem::remove_all(dir);
}

// A store opens without syncs (its tables, a conversion): what the opening wrote to its log is synced with the
// first group, whichever log took that group's commits, and once only.
TEST(GroupCommitTest, AStoresOpeningIsSyncedWithTheFirstGroup) {
    const auto dir = Folder("lumora-group-opening");
    SyncCounter syncs;
    {
        gameserver::GroupCommit commits(syncs.Sync());
        gameserver::PlayerStore players(dir / "players", &commits);
        gameserver::RoundStore rounds(dir / "rounds.db", &commits);
        EXPECT_TRUE(syncs.Counts().empty()) << "nothing synced before a commit";
        auto player = players.Create("device-1").record;
        commits.WaitDurable();
        EXPECT_EQ(syncs.Counts(), (std::map<std::string, int>{{"players-wal", 1}, {"rounds.db-wal", 1}}));
        player.Chips = 5;
        ASSERT_TRUE(players.Update(player));
        commits.WaitDurable();
        EXPECT_EQ(syncs.Counts(), (std::map<std::string, int>{{"players-wal", 2}, {"rounds.db-wal", 1}}));
    }
    gameserver::RoundStore reopened(dir / "rounds.db");
    EXPECT_EQ(reopened.Count(), 0u);
    std::filesystem::remove_all(dir);
}

// SQLite makes a new log in the place of the one it removed (here a change of journal mode and back): the syncs
// that follow go to the new file, not to the removed one still held open.
TEST(GroupCommitTest, ALogMadeAgainInItsPlaceIsTheOneSynced) {
    const auto dir = Folder("lumora-group-remade");
    const auto database = dir / "remade.db";
    std::mutex mutex;
    std::vector<bool> syncedTheNamedLog;
    gameserver::GroupCommit commits([&](int fd) {
        struct stat held {};
        struct stat named {};
        const bool same = ::fstat(fd, &held) == 0 && ::stat((database.string() + "-wal").c_str(), &named) == 0 &&
                          held.st_ino == named.st_ino && held.st_dev == named.st_dev;
        std::lock_guard lock(mutex);
        syncedTheNamedLog.push_back(same);
        return ::fdatasync(fd);
    });
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    const auto exec = [db](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); };
    ASSERT_EQ(exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; CREATE TABLE t (v INTEGER)"), SQLITE_OK);
    commits.Watch(db, database);
    for (const char* change : {"INSERT INTO t VALUES (1)", "INSERT INTO t VALUES (2)"}) {
        ASSERT_EQ(exec(change), SQLITE_OK);
        commits.WaitDurable();
    }
    ASSERT_EQ(exec("PRAGMA journal_mode=DELETE"), SQLITE_OK);
    ASSERT_FALSE(std::filesystem::exists(database.string() + "-wal"));
    ASSERT_EQ(exec("PRAGMA journal_mode=WAL"), SQLITE_OK);
    ASSERT_EQ(exec("INSERT INTO t VALUES (3)"), SQLITE_OK);
    commits.WaitDurable();
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(syncedTheNamedLog, (std::vector<bool>{true, true, true}));
    }
    EXPECT_EQ(commits.Durable(), commits.Written());
    commits.Forget(db);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}

// A watched log is written ahead of its frames, so that most commits overwrite it rather than grow it; the zeros
// past its frames end it for SQLite, so a store cut off with them (no close, no shared index) reads every commit.
TEST(GroupCommitTest, TheLogsRunAheadOfTheirCommitsAndAStoreCutOffReadsEveryCommitBack) {
    const auto dir = Folder("lumora-group-ahead");
    const auto copy = dir / "copy";
    std::filesystem::create_directories(copy);
    constexpr int Commits = 300;
    std::string id;
    {
        gameserver::GroupCommit commits;
        gameserver::PlayerStore players(dir / "players", &commits);
        auto player = players.Create("device-1").record;
        id = player.Id;
        int grew = 0;
        auto size = std::filesystem::file_size(dir / "players-wal");
        for (int i = 1; i <= Commits; ++i) {
            player.Chips = i;
            ASSERT_TRUE(players.Update(player));
            const auto now = std::filesystem::file_size(dir / "players-wal");
            grew += now != size ? 1 : 0;
            size = now;
        }
        // One commit in LeadFrames / 2 frames at most grows it (each commit here takes a frame or more).
        EXPECT_LE(grew, Commits / (gameserver::GroupCommit::LeadFrames / 2) + 1) << "of " << Commits << " commits";
        commits.WaitDurable();
        for (const char* file : {"players", "players-wal"}) std::filesystem::copy_file(dir / file, copy / file);
    }
    gameserver::PlayerStore cutOff(copy / "players");
    ASSERT_TRUE(cutOff.Find(id));
    EXPECT_EQ(cutOff.Find(id)->Chips, Commits);
    std::filesystem::remove_all(dir);
}

// A log is checkpointed into its database as it reaches its checkpoint length (here a quarter of CheckpointPages,
// so that three logs' length stays a moment's writing): over commits of several times that many pages its file
// stays within one log's length (with the frames written ahead and a commit's own), the database file takes what
// was copied, and a store cut off at the end reads every value back.
TEST(GroupCommitTest, ALongRunOfCommitsIsCheckpointedAndItsLogStaysWithinItsLength) {
    const auto dir = Folder("lumora-group-checkpoint");
    const auto copy = dir / "copy";
    std::filesystem::create_directories(copy);
    using gameserver::GroupCommit;
    constexpr std::int64_t Page = 4096;
    constexpr std::int64_t Frame = Page + 24;
    // Each value takes four pages of its own, so the commits write some three logs' length in all.
    const std::string value(4 * Page, 'v');
    constexpr int LogPages = GroupCommit::CheckpointPages / 4;
    const int commits = 3 * LogPages / 4;
    std::string id;
    std::uintmax_t longestLog = 0;
    {
        GroupCommit groups(::fdatasync, GroupCommit::Linger, LogPages);
        gameserver::PlayerStore players(dir / "players", &groups);
        auto player = players.Create("device-1").record;
        id = player.Id;
        for (int i = 0; i < commits; ++i) {
            player.Chips = i;
            ASSERT_TRUE(players.UpdateWithValue(player, "value-" + std::to_string(i), value));
            longestLog = std::max(longestLog, std::filesystem::file_size(dir / "players-wal"));
        }
        groups.WaitDurable();
        const std::uintmax_t logLength = 32 + (LogPages + GroupCommit::LeadFrames + 16) * Frame;
        EXPECT_LE(longestLog, logLength);
        // What no log holds is in the database.
        EXPECT_GE(std::filesystem::file_size(dir / "players") + logLength, std::uintmax_t(commits) * 4 * Page);
        for (const char* file : {"players", "players-wal"}) std::filesystem::copy_file(dir / file, copy / file);
    }
    gameserver::PlayerStore cutOff(copy / "players");
    ASSERT_TRUE(cutOff.Find(id));
    EXPECT_EQ(cutOff.Find(id)->Chips, commits - 1);
    for (int i : {0, commits / 2, commits - 1})
        EXPECT_EQ(cutOff.FindValue(id, "value-" + std::to_string(i)), value) << "value " << i;
    std::filesystem::remove_all(dir);
}

// Commits wait for the ones that follow them until someone needs them (a request's round and then its coins
// share one sync), or at most the linger when nobody does.
TEST(GroupCommitTest, CommitsAreSyncedWhenNeededOrAfterTheLinger) {
    const auto dir = Folder("lumora-group-need");
    for (const bool needed : {true, false}) {
        SCOPED_TRACE(needed ? "needed" : "lingered");
        SyncCounter syncs;
        gameserver::GroupCommit commits(syncs.Sync(), needed ? std::chrono::hours(1) : std::chrono::milliseconds(1));
        std::promise<gameserver::GroupCommit::Sequence> durable;
        std::once_flag once;
        commits.OnDurable(
            [&](gameserver::GroupCommit::Sequence upTo) { std::call_once(once, [&] { durable.set_value(upTo); }); });
        {
            gameserver::PlayerStore players(dir / (needed ? "needed" : "lingered"), &commits);
            auto player = players.Create("device-1").record;
            player.Chips = 5;
            ASSERT_TRUE(players.Update(player));
            if (needed) {
                EXPECT_EQ(commits.Durable(), 0u) << "synced before anyone needed it";
                commits.Need();
            }
            auto told = durable.get_future();
            ASSERT_EQ(told.wait_for(std::chrono::seconds(60)), std::future_status::ready);
            if (needed) {
                EXPECT_EQ(told.get(), 2u) << "both commits in the first sync";
                EXPECT_EQ(syncs.Counts().at("needed-wal"), 1);
            }
            commits.OnDurable({});
        }
    }
    std::filesystem::remove_all(dir);
}

// A sync made at once on the caller's thread: durable and told of on return when no sync is under way or held;
// otherwise (held, or a sync the disk refuses) left to the sync thread, which makes the commits durable later.
TEST(GroupCommitTest, ASyncMadeNowIsTheCallersOrElseLeftToTheSyncThread) {
    const auto dir = Folder("lumora-group-now");
    enum class Case { Free, Held, Refused };
    for (const Case kind : {Case::Free, Case::Held, Case::Refused}) {
        SCOPED_TRACE(static_cast<int>(kind));
        std::atomic<int> refusals{kind == Case::Refused ? 1 : 0};
        std::mutex mutex;
        std::vector<std::thread::id> syncedOn;
        gameserver::GroupCommit commits(
            [&](int fd) {
                {
                    std::lock_guard lock(mutex);
                    syncedOn.push_back(std::this_thread::get_id());
                }
                if (refusals.fetch_sub(1) > 0) {
                    errno = EIO;
                    return -1;
                }
                return ::fdatasync(fd);
            },
            std::chrono::hours(1));
        std::vector<gameserver::GroupCommit::Sequence> told;
        commits.OnDurable([&](gameserver::GroupCommit::Sequence upTo) {
            std::lock_guard lock(mutex);
            told.push_back(upTo);
        });
        {
            gameserver::PlayerStore players(dir / ("now-" + std::to_string(static_cast<int>(kind))), &commits);
            auto player = players.Create("device-1").record;
            player.Chips = 7;
            ASSERT_TRUE(players.Update(player));
            if (kind == Case::Held) commits.Hold();
            const bool now = commits.SyncNow();
            EXPECT_EQ(now, kind == Case::Free);
            if (now) {
                EXPECT_EQ(commits.Durable(), commits.Written());
                // Asked before the lock: the sync stub takes it inside the store's own locks.
                const auto written = commits.Written();
                std::lock_guard lock(mutex);
                EXPECT_EQ(syncedOn, std::vector<std::thread::id>{std::this_thread::get_id()});
                EXPECT_EQ(told, std::vector<gameserver::GroupCommit::Sequence>{written});
            } else {
                EXPECT_LT(commits.Durable(), commits.Written()) << "nothing durable that no sync covered";
                if (kind == Case::Held) commits.Release();
                commits.WaitDurable();
                EXPECT_EQ(commits.Durable(), commits.Written()) << "the sync thread took them over";
            }
            EXPECT_TRUE(commits.SyncNow()) << "nothing left to sync";
            commits.OnDurable({});
        }
    }
    std::filesystem::remove_all(dir);
}

// Inside a batch (one request's handling) the commits put off waking the sync thread: a Need made in the batch
// wakes it while the batch is still open, and commits nobody needs are synced after the linger once the (outer)
// batch ends. Neither is left waiting for a wake that never comes.
TEST(GroupCommitTest, ABatchsCommitsAreSyncedWhenNeededInsideItOrAfterItEnds) {
    const auto dir = Folder("lumora-group-batch");
    struct Case {
        const char* name;
        bool needInside;
        bool nested;
    };
    for (const Case& c : {Case{"needed", true, false}, Case{"needed-nested", true, true},
                          Case{"lingered", false, false}, Case{"lingered-nested", false, true}}) {
        SCOPED_TRACE(c.name);
        gameserver::GroupCommit commits(::fdatasync,
                                        c.needInside ? std::chrono::hours(1) : std::chrono::milliseconds(1));
        std::promise<gameserver::GroupCommit::Sequence> durable;
        std::once_flag once;
        commits.OnDurable(
            [&](gameserver::GroupCommit::Sequence upTo) { std::call_once(once, [&] { durable.set_value(upTo); }); });
        auto told = durable.get_future();
        {
            gameserver::PlayerStore players(dir / c.name, &commits);
            {
                const gameserver::GroupCommit::Batch outer(commits);
                std::optional<gameserver::GroupCommit::Batch> inner;
                if (c.nested) inner.emplace(commits);
                auto player = players.Create("device-1").record;
                player.Chips = 5;
                ASSERT_TRUE(players.Update(player));
                if (c.needInside) {
                    commits.Need();
                    ASSERT_EQ(told.wait_for(std::chrono::seconds(60)), std::future_status::ready)
                        << "a Need inside the batch woke no sync";
                    EXPECT_EQ(told.get(), 2u);
                }
            }
            if (!c.needInside) {
                ASSERT_EQ(told.wait_for(std::chrono::seconds(60)), std::future_status::ready)
                    << "the batch's end woke no sync";
                EXPECT_EQ(told.get(), 2u);
            }
            commits.OnDurable({});
        }
    }
    std::filesystem::remove_all(dir);
}

// In the order played: each spin's coins (those of its stored round), then its answer.
void ExpectEachSpinsCoinsThenItsAnswer(const loopback::ZoneSession& player, const auto& rounds) {
    std::vector<std::int64_t> coins;
    std::vector<std::string> order;
    for (const auto& e : player.events.events) {
        const std::string command = e.GetString("cmd");
        if (command == "updatechips") {
            const auto update = loopback::ZoneSession::Decode<ProtoMessage::UpdateChipsResp>(e);
            if (update && update->command == "spin") {
                coins.push_back(update->finalChips);
                order.push_back(command);
            }
        } else if (command == "spin") {
            order.push_back(command);
        }
    }
    std::vector<std::int64_t> played;
    for (const auto& round : rounds) played.push_back(round.BalanceAfter);
    EXPECT_EQ(coins, played);
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i % 2 == 0 ? "updatechips" : "spin") << i;
}

// `count` players (their devices named `device` and a number) logged in, each in machine 1's room, and their ids.
void LogInAtMachineOne(const gameserver::GameServer& server, std::size_t count, const std::string& device,
                       std::vector<std::unique_ptr<loopback::ZoneSession>>& players, std::vector<std::string>& ids) {
    ProtoMessage::JoinRoomReq join;
    join.machine_id = 1;
    for (std::size_t i = 0; i < count; ++i) {
        players.push_back(std::make_unique<loopback::ZoneSession>());
        ASSERT_NO_FATAL_FAILURE(players.back()->LogIn(server, device + std::to_string(i)));
        ids.push_back(players.back()->events.Last(realtime::EventType::Login)->GetUser("user")->Name());
        players.back()->Ask("joinRoom", loopback::WithMessage(join));
    }
}

std::size_t SpinsAnswered(const loopback::ZoneSession& player) {
    std::size_t n = 0;
    for (const auto& e : player.events.events) n += e.GetString("cmd") == "spin" ? 1 : 0;
    return n;
}

// Each player sends `spins` spins of 100 on 25 lines, in turn; pumps until the server has stored every one.
void SpinEachUntilStored(gameserver::GameServer& server, std::vector<std::unique_ptr<loopback::ZoneSession>>& players,
                         const std::vector<std::string>& ids, std::size_t spins) {
    ProtoMessage::SpinReq spin;
    spin.bet = 100;
    spin.line = 25;
    for (std::size_t s = 0; s < spins; ++s) {
        for (auto& player : players)
            player->client.Send(realtime::Request::Extension("spin", loopback::WithMessage(spin)));
    }
    ASSERT_TRUE(loopback::PumpAllUntil(players, [&] {
        for (const auto& id : ids)
            if (server.Rounds().Rounds(id, 1).size() != spins) return false;
        return true;
    }));
}

TEST(GroupCommitTest, AnswersWaitForTheCommitsBeforeThemAndKeepTheirOrder) {
    const auto dir = Folder("lumora-group-answers");
    auto options = loopback::Options();
    options.StateFile = dir / "players";
    gameserver::GameServer server(options, std::make_shared<gameserver::SlotsGame>());
    server.Start();
    loopback::ZoneSession player;
    ASSERT_NO_FATAL_FAILURE(player.LogIn(server, "device-held"));
    const std::string id = player.events.Last(realtime::EventType::Login)->GetUser("user")->Name();
    ProtoMessage::JoinRoomReq join;
    join.machine_id = 1;
    player.Ask("joinRoom", loopback::WithMessage(join));

    constexpr std::size_t Spins = 4;
    const auto spinsAnswered = [&] { return SpinsAnswered(player); };
    server.StoreCommits().Hold();
    ProtoMessage::SpinReq spin;
    spin.bet = 100;
    spin.line = 25;
    for (std::size_t i = 0; i < Spins; ++i) {
        player.client.Send(realtime::Request::Extension("spin", loopback::WithMessage(spin)));
    }
    // Every spin is played and stored while the syncs are held: the player's coins read back as the last round's.
    ASSERT_TRUE(loopback::PumpUntil(player.client, [&] { return server.Rounds().Rounds(id, 1).size() == Spins; }));
    ASSERT_TRUE(loopback::PumpUntil(player.client, [&] {
        return server.Players().Find(id)->Chips == server.Rounds().Rounds(id, 1).back().BalanceAfter;
    }));
    EXPECT_LT(server.StoreCommits().Durable(), server.StoreCommits().Written());
    // None is answered while its commit is not durable.
    EXPECT_FALSE(loopback::PumpUntil(
        player.client, [&] { return spinsAnswered() > 0; }, 10));

    server.StoreCommits().Release();
    ASSERT_TRUE(loopback::PumpUntil(player.client, [&] { return spinsAnswered() == Spins; }));
    ExpectEachSpinsCoinsThenItsAnswer(player, server.Rounds().Rounds(id, 1));
    server.Stop();
    std::filesystem::remove_all(dir);
}

// Players whose connections are spread over several io threads: their spins are played side by side, none is
// answered before its coins are durable, and each player's answers come in the order played.
TEST(GroupCommitTest, PlayersOnSeveralIoThreadsAreAnsweredInOrderOnceDurable) {
    const auto dir = Folder("lumora-group-threads");
    auto options = loopback::Options();
    options.StateFile = dir / "players";
    options.IoThreads = 4;
    gameserver::GameServer server(options, std::make_shared<gameserver::SlotsGame>());
    server.Start();
    constexpr std::size_t Players = 6;
    constexpr std::size_t Spins = 5;
    std::vector<std::unique_ptr<loopback::ZoneSession>> players;
    std::vector<std::string> ids;
    ASSERT_NO_FATAL_FAILURE(LogInAtMachineOne(server, Players, "device-thread-", players, ids));

    server.StoreCommits().Hold();
    ASSERT_NO_FATAL_FAILURE(SpinEachUntilStored(server, players, ids, Spins));
    EXPECT_FALSE(loopback::PumpAllUntil(
        players,
        [&] {
            for (const auto& player : players)
                if (SpinsAnswered(*player) > 0) return true;
            return false;
        },
        10));

    server.StoreCommits().Release();
    ASSERT_TRUE(loopback::PumpAllUntil(players, [&] {
        for (const auto& player : players)
            if (SpinsAnswered(*player) != Spins) return false;
        return true;
    }));
    for (std::size_t i = 0; i < Players; ++i) {
        SCOPED_TRACE(ids[i]);
        ExpectEachSpinsCoinsThenItsAnswer(*players[i], server.Rounds().Rounds(ids[i], 1));
        EXPECT_EQ(server.Players().Find(ids[i])->Chips, server.Rounds().Rounds(ids[i], 1).back().BalanceAfter);
    }
    players.clear();
    server.Stop();
    std::filesystem::remove_all(dir);
}

// A connection that closes while its answers wait for their commits: once the commits are durable its answers
// are dropped, and the answers held with them on the other connections go out, each player's in order.
TEST(GroupCommitTest, AnswersHeldForAClosedConnectionAreDroppedAndTheOthersStillGoOut) {
    const auto dir = Folder("lumora-group-closed");
    auto options = loopback::Options();
    options.StateFile = dir / "players";
    options.IoThreads = 2;
    // A session ends with its connection, so that the server's count of players online shows the close.
    options.ResumeSeconds = 0;
    gameserver::GameServer server(options, std::make_shared<gameserver::SlotsGame>());
    server.Start();
    constexpr std::size_t Players = 3;
    std::vector<std::unique_ptr<loopback::ZoneSession>> players;
    std::vector<std::string> ids;
    ASSERT_NO_FATAL_FAILURE(LogInAtMachineOne(server, Players, "device-closed-", players, ids));

    server.StoreCommits().Hold();
    ASSERT_NO_FATAL_FAILURE(SpinEachUntilStored(server, players, ids, 1));
    // The first player's answers wait first (its spin was sent first); its connection goes before they are durable.
    players.front()->client.Disconnect();
    ASSERT_TRUE(loopback::PumpAllUntil(players, [&] { return server.OnlinePlayers() == Players - 1; }));

    server.StoreCommits().Release();
    ASSERT_TRUE(loopback::PumpAllUntil(players, [&] {
        for (std::size_t i = 1; i < Players; ++i)
            if (SpinsAnswered(*players[i]) != 1) return false;
        return true;
    }));
    EXPECT_EQ(SpinsAnswered(*players.front()), 0u);
    for (std::size_t i = 1; i < Players; ++i) {
        SCOPED_TRACE(ids[i]);
        ExpectEachSpinsCoinsThenItsAnswer(*players[i], server.Rounds().Rounds(ids[i], 1));
    }
    // The first player's coins were stored with its round all the same.
    EXPECT_EQ(server.Players().Find(ids.front())->Chips, server.Rounds().Rounds(ids.front(), 1).back().BalanceAfter);
    players.clear();
    server.Stop();
    std::filesystem::remove_all(dir);
}

// A new connection's greeting and the go-ahead for its encryption show nothing stored and wait for no sync; its
// login's answer, which shows an account, waits for the commits before it.
TEST(GroupCommitTest, ANewConnectionIsGreetedAndEncryptedWhileSyncsAreHeldButItsLoginWaits) {
    const auto dir = Folder("lumora-group-greeting");
    auto options = loopback::Options();
    options.StateFile = dir / "players";
    gameserver::GameServer server(options, std::make_shared<gameserver::SlotsGame>());
    server.Start();
    loopback::ZoneSession first;
    ASSERT_NO_FATAL_FAILURE(first.LogIn(server, "device-first"));
    const std::string id = first.events.Last(realtime::EventType::Login)->GetUser("user")->Name();
    ProtoMessage::JoinRoomReq join;
    join.machine_id = 1;
    first.Ask("joinRoom", loopback::WithMessage(join));
    server.StoreCommits().Hold();
    ProtoMessage::SpinReq spin;
    spin.bet = 100;
    spin.line = 25;
    first.client.Send(realtime::Request::Extension("spin", loopback::WithMessage(spin)));
    ASSERT_TRUE(loopback::PumpUntil(first.client, [&] { return server.Rounds().Rounds(id, 1).size() == 1; }));
    ASSERT_LT(server.StoreCommits().Durable(), server.StoreCommits().Written());

    loopback::ZoneSession second;
    second.events.Attach(second.client);
    second.client.Connect(loopback::Settings(server));
    ASSERT_TRUE(loopback::PumpUntil(second.client, [&] { return second.client.IsConnected(); })) << "no greeting";
    second.client.InitCrypto();
    ASSERT_TRUE(loopback::PumpUntil(second.client, [&] { return second.client.IsEncrypted(); })) << "no handshake";
    ProtoMessage::LoginReq login;
    login.device_id = "device-second";
    second.client.Send(realtime::Request::Login("", "", "tq-slots", loopback::WithMessage(login)));
    const auto loggedIn = [&] { return second.events.Count(realtime::EventType::Login) > 0; };
    EXPECT_FALSE(loopback::PumpUntil(second.client, loggedIn, 10));

    server.StoreCommits().Release();
    EXPECT_TRUE(loopback::PumpUntil(second.client, loggedIn));
    server.Stop();
    std::filesystem::remove_all(dir);
}

// Holds the player store's writer once it has told of the next batch stored or refused (after the server heard of
// it), so that the batches queued meanwhile wait, untold, until the gate opens.
class WriterGate {
public:
    explicit WriterGate(gameserver::ChangeQueue& writer) : writer_(writer) {
        listening_ = writer_.Listen({[this](gameserver::ChangeQueue::Ticket, bool) { Told(); }, {}});
    }
    ~WriterGate() {
        Open();
        writer_.Unlisten(listening_);
    }
    WriterGate(const WriterGate&) = delete;
    WriterGate& operator=(const WriterGate&) = delete;

    void Arm() {
        std::lock_guard lock(mutex_);
        armed_ = true;
    }
    // Whether the writer stopped at the gate (within a minute).
    bool Shut() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::minutes(1), [&] { return shut_; });
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }

private:
    void Told() {
        std::unique_lock lock(mutex_);
        if (!armed_) return;
        armed_ = false;
        shut_ = true;
        changed_.notify_all();
        changed_.wait_for(lock, std::chrono::minutes(1), [&] { return open_; });
    }

    gameserver::ChangeQueue& writer_;
    int listening_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool armed_ = false;
    bool shut_ = false;
    bool open_ = false;
};

// Pumps the player until the server has handled every request its client wrote.
bool Handled(const gameserver::GameServer& server, loopback::ZoneSession& player) {
    return loopback::PumpUntil(player.client, [&] {
        const auto mine = player.client.Progress();
        const auto theirs = server.ProgressOf(mine.localPort);
        return theirs && theirs->requestsDone >= mine.framesSent;
    });
}

// What the player was sent from the `from`th event on: a spin's messages by their command (and error), a room's
// news by its kind. The pushes of the events and challenges running, which change with the day, are left out.
std::vector<std::string> SentFrom(const loopback::ZoneSession& player, std::size_t from) {
    std::vector<std::string> sent;
    for (std::size_t i = from; i < player.events.events.size(); ++i) {
        const auto& e = player.events.events[i];
        if (e.Type() == realtime::EventType::UserEnterRoom || e.Type() == realtime::EventType::UserExitRoom) {
            sent.emplace_back(e.Type());
            continue;
        }
        const std::string command = e.GetString("cmd");
        if (command != "updatechips" && command != "spin" && command != "updateexp") continue;
        const std::string error = loopback::ZoneSession::ErrorOf(e);
        sent.push_back(command + (error.empty() ? "" : ": " + error));
    }
    return sent;
}

// One player's messages held for the stores, its answers and the pushes sent to it meanwhile by another player's
// requests (on the other io thread), go out in the order they were sent once the commits are durable: the answers
// of a spin stored, another player's entering its room (sent while the answers wait for the sync), the second
// spin's answers (waiting for their batch on the writer), that player's leaving (sent while the batch waits). A
// second spin whose batch the disk refuses is answered with its refusal, in the place of its answers.
TEST(GroupCommitTest, PushesHeldBehindAnswersOnTwoIoThreadsGoOutInTheOrderSent) {
    const struct {
        const char* name;
        bool refused;
        std::vector<std::string> sent;
    } cases[] = {
        {"stored",
         false,
         {"updatechips", "spin", "updateexp", "userEnterRoom", "updatechips", "spin", "updateexp", "userExitRoom"}},
        {"refused",
         true,
         {"updatechips", "spin", "updateexp", "userEnterRoom", "spin: spin not stored", "userExitRoom"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loopback::FillableDisk disk;
        const auto dir = Folder("lumora-group-pushes");
        auto options = loopback::Options();
        options.StateFile = dir / "players";
        options.IoThreads = 2;
        auto game = std::make_shared<gameserver::SlotsGame>();
        game->MachineSide().AllowTestStops(true);
        gameserver::GameServer server(options, game);
        server.Start();
        loopback::ZoneSession player;
        loopback::ZoneSession other;
        ASSERT_NO_FATAL_FAILURE(player.LogIn(server, "device-held"));
        ProtoMessage::JoinRoomReq join;
        join.machine_id = 1;
        player.Ask("joinRoom", loopback::WithMessage(join));
        const auto room = player.client.LastJoinedRoom();
        ASSERT_TRUE(room != nullptr);
        ASSERT_NO_FATAL_FAILURE(other.LogIn(server, "device-other"));
        ProtoMessage::SpinReq spin;
        spin.bet = 100;
        spin.line = 25;
        // Stops that win nothing: the spin's messages are its coins, its answer and its experience.
        spin.test_data = {7, 7, 7, 7, 7};
        const std::size_t from = player.events.events.size();

        WriterGate gate(*server.Players().Writer());
        server.StoreCommits().Hold();
        gate.Arm();
        player.client.Send(realtime::Request::Extension("spin", loopback::WithMessage(spin)));
        ASSERT_TRUE(gate.Shut()) << "the first spin's batch was not told";
        other.client.Send(realtime::Request::Extension("joinRoom", loopback::WithMessage(join)));
        ASSERT_TRUE(Handled(server, other));
        player.client.Send(realtime::Request::Extension("spin", loopback::WithMessage(spin)));
        ASSERT_TRUE(Handled(server, player));
        if (c.refused) disk.FillAtWriteTo(options.StateFile->string());
        other.client.Send(realtime::Request::LeaveRoom(room));
        ASSERT_TRUE(Handled(server, other));
        EXPECT_EQ(SentFrom(player, from), std::vector<std::string>{}) << "sent before its commits were durable";

        gate.Open();
        server.StoreCommits().Release();
        EXPECT_TRUE(loopback::PumpUntil(player.client, [&] { return SentFrom(player, from).size() >= c.sent.size(); }));
        EXPECT_EQ(SentFrom(player, from), c.sent);
        EXPECT_EQ(disk.Full(), c.refused);
        disk.Free();
        server.Stop();
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
