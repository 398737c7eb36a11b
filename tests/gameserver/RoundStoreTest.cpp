// The round store: a round reads back as it was stored, with texts taken as values and never as SQL; a removed
// round is gone; the player's rounds come oldest first from a given round on; a damaged row is left out; a round
// that does not follow the player's round before it is quarantined at start with those after it.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "StoreFileSql.h"
#include "tools/gameserver/store/RoundStore.h"

namespace {

gameserver::RoundRecord Round(const std::string& player, std::int64_t win) {
    gameserver::RoundRecord r;
    r.PlayerId = player;
    r.MachineId = 1;
    r.Bet = 100;
    r.Seed = 0xFEDCBA9876543210ull;  // above the top of a signed 64-bit column
    r.Draws = 12345;
    r.Forced = {1, 2, 3, 4, 5};
    r.Before.Bet = 100;
    r.Before.FreeLeft = 3;
    r.Before.Sticky = {4, 9};
    r.BalanceBefore = 5'000'000'000;
    r.Pools = {200'000, 1'000'050};  // the machine's pools the round left
    r.Played = gameserver::RoundRecord::Free;
    r.Reels = 5;
    r.Rows = 3;
    r.Grid = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9};
    r.Stops = {10, 20, 30, 40, 50};
    // The last a scatter pay kept apart from the lines, of index -1.
    r.Pays = {{3, 3, 5, 0, 20}, {9, 4, 25, 17, 100}, {12, 4, 10, -1, 250}};
    r.Multiplier = 4;
    r.Win = win;
    r.FreeSpins = 10;
    r.After.FreeLeft = 12;
    r.After.QueuedFeatures = 2;
    r.After.FreeWon = 6'000'000'000;
    r.BalanceAfter = r.BalanceBefore + win;
    r.Reply = {0x12, 0x00, 0xFF};
    return r;
}

class RoundStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("lumora-rounds-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(RoundStoreTest, ARoundReadsBackAsStoredAndTextsAreValuesNotSql) {
    const std::string hostile = "1'); DROP TABLE rounds; --";
    auto first = Round(hostile, 120);
    auto second = Round("100002", 0);
    // The jackpots its pools paid: the top pool by a wheel the reply does not list, and the lowest.
    second.PoolPays = {{3, 53'339}, {0, 5'020}};
    // A forced outcome that leaves the stops to the draw and answers the spin's draws.
    second.Forced = {-1, -1, -1, -1, -1, 17, 0, 3};
    {
        gameserver::RoundStore store(dir / "rounds.db");
        ASSERT_TRUE(store.Append(first));
        ASSERT_TRUE(store.Append(second));
        EXPECT_EQ(first.Id, 1);
        EXPECT_EQ(second.Id, 2);
    }
    EXPECT_EQ(std::filesystem::status(dir / "rounds.db").permissions() & std::filesystem::perms::group_all,
              std::filesystem::perms::none);
    gameserver::RoundStore store(dir / "rounds.db");
    EXPECT_EQ(store.Count(), 2u);
    EXPECT_EQ(store.Find(1), first);
    EXPECT_EQ(store.Rounds(hostile, 1), std::vector{first});
    EXPECT_TRUE(store.Rounds(hostile, 2).empty()) << "another machine";
}

TEST_F(RoundStoreTest, PlayerRoundsComeOldestFirstFromAGivenRoundAndARemovedOneIsGone) {
    gameserver::RoundStore store;
    std::vector<gameserver::RoundRecord> rounds;
    for (int i = 0; i < 5; ++i) {
        rounds.push_back(Round(i == 2 ? "other" : "me", i));
        ASSERT_TRUE(store.Append(rounds.back()));
        if (i == 1) {
            // A round of the player's on another machine, between those of the first.
            auto elsewhere = Round("me", 7);
            elsewhere.MachineId = 2;
            ASSERT_TRUE(store.Append(elsewhere));
        }
    }
    EXPECT_EQ(store.Rounds("me", 1, rounds[0].Id, 2), (std::vector{rounds[1], rounds[3]}));
    EXPECT_TRUE(store.Remove(rounds[3].Id));
    EXPECT_FALSE(store.Remove(rounds[3].Id));
    EXPECT_EQ(store.Rounds("me", 1), (std::vector{rounds[0], rounds[1], rounds[4]}));
    auto next = Round("me", 9);
    ASSERT_TRUE(store.Append(next));
    EXPECT_GT(next.Id, rounds[4].Id) << "a removed round's number is not given again";
}

TEST_F(RoundStoreTest, ARoundStoredBeforeQueuedFeaturesWereKeptReadsWithNoneQueued) {
    auto round = Round("me", 1);
    round.After.QueuedFeatures = 0;
    round.Pools.clear();  // nor the pools
    {
        gameserver::RoundStore store(dir / "rounds.db");
        ASSERT_TRUE(store.Append(round));
    }
    // The round as rounds were written before: each state in two columns (its numbers, its sticky cells), and the
    // series after of ten numbers, without the queue's.
    gameservertest::Alter(dir / "rounds.db",
                          "ALTER TABLE rounds RENAME COLUMN state_before TO series_before;"
                          "ALTER TABLE rounds ADD COLUMN sticky_before TEXT NOT NULL DEFAULT '';"
                          "ALTER TABLE rounds RENAME COLUMN state_after TO series_after;"
                          "ALTER TABLE rounds ADD COLUMN sticky_after TEXT NOT NULL DEFAULT '';"
                          "UPDATE rounds SET series_before = '0.0.100.3.0.0.0.0.0.0.0', sticky_before = '4.9', "
                          "series_after = '0.0.0.12.0.6000000000.0.0.0.0' WHERE id = 1");
    gameserver::RoundStore store(dir / "rounds.db");
    EXPECT_EQ(store.Find(1), round);
}

TEST_F(RoundStoreTest, ADamagedRowIsLeftOutAndAFileThatIsNoStoreIsRefused) {
    auto round = Round("me", 1);
    {
        gameserver::RoundStore store(dir / "rounds.db");
        ASSERT_TRUE(store.Append(round));
        auto other = Round("me", 2);
        ASSERT_TRUE(store.Append(other));
    }
    gameservertest::Alter(dir / "rounds.db", "UPDATE rounds SET grid = '3.x' WHERE id = 2");
    gameserver::RoundStore store(dir / "rounds.db");
    EXPECT_EQ(store.Rounds("me", 1), std::vector{round});
    EXPECT_FALSE(store.Find(2));

    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "notes.db") << "not a database, but text that must stay"; }
    EXPECT_THROW(gameserver::RoundStore(dir / "notes.db"), std::runtime_error);
}

using gameservertest::Alter;

std::int64_t QuarantinedRounds(const std::filesystem::path& file) {
    return gameservertest::NumberOf(file, "SELECT count(*) FROM rounds_quarantine");
}

// The indexes of the rounds table, by name.
std::vector<std::string> Indexes(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* names = nullptr;
    std::vector<std::string> found;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'rounds' "
                               "ORDER BY name", -1, &names, nullptr) == SQLITE_OK) {
        while (sqlite3_step(names) == SQLITE_ROW)
            found.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(names, 0)));
    }
    sqlite3_finalize(names);
    sqlite3_close(db);
    return found;
}

TEST_F(RoundStoreTest, ARoundChangedOrTakenOutBreaksTheChainAndItsPlayersLaterRoundsAreQuarantined) {
    const auto file = dir / "rounds.db";
    std::vector<gameserver::RoundRecord> mine;
    auto other = Round("other", 7);
    {
        gameserver::RoundStore store(file);
        for (std::int64_t win : {1, 2, 3, 4}) {
            mine.push_back(Round("me", win));
            ASSERT_TRUE(store.Append(mine.back()));
        }
        ASSERT_TRUE(store.Append(other));
        ASSERT_TRUE(store.Remove(mine.back().Id));  // a refused spin's round, taken back: the chain holds
        mine.pop_back();
    }
    {
        gameserver::RoundStore store(file);  // an unbroken chain opens as it is
        EXPECT_EQ(store.Rounds("me", 1), mine);
        EXPECT_EQ(QuarantinedRounds(file), -1);
    }
    const struct {
        const char* name;
        const char* sql;
    } breaks[] = {{"a round's win changed", "UPDATE rounds SET win = win + 1000 WHERE id = 2"},
                  {"a round's pools changed", "UPDATE rounds SET pools = '250000.1000000' WHERE id = 2"},
                  {"a round taken out", "DELETE FROM rounds WHERE id = 2"}};
    for (const auto& b : breaks) {
        SCOPED_TRACE(b.name);
        std::filesystem::remove_all(dir);
        {
            gameserver::RoundStore store(file);
            for (auto& round : mine) ASSERT_TRUE(store.Append(round));
            ASSERT_TRUE(store.Append(other));
        }
        Alter(file, b.sql);
        gameserver::RoundStore store(file);
        const auto idOfFirst = mine.front().Id;
        EXPECT_EQ(store.Rounds("me", 1), std::vector{mine.front()});
        EXPECT_TRUE(store.Find(other.Id));  // another player's chain is its own
        EXPECT_EQ(QuarantinedRounds(file), std::string(b.name) == "a round taken out" ? 1 : 2);
        // The chain goes on from the last round that follows.
        auto next = Round("me", 9);
        ASSERT_TRUE(store.Append(next));
        gameserver::RoundStore again(file);
        EXPECT_EQ(again.Rounds("me", 1).size(), 2u);
        EXPECT_EQ(again.Rounds("me", 1).front().Id, idOfFirst);
    }
}

TEST_F(RoundStoreTest, AStoreOfAnEarlierVersionOpensAndItsNewRoundsAreChained) {
    const auto file = dir / "rounds.db";
    auto old = Round("me", 1);
    {
        gameserver::RoundStore store(file);
        ASSERT_TRUE(store.Append(old));
    }
    // The store as earlier versions kept it: no link column, no pool pays, an index by player and machine.
    Alter(file, "ALTER TABLE rounds DROP COLUMN chain");
    Alter(file, "ALTER TABLE rounds DROP COLUMN pool_pays");
    Alter(file, "CREATE INDEX rounds_by_player ON rounds (player_id, machine_id, id)");
    auto next = Round("me", 2);
    next.PoolPays = {{1, 20'000}};
    {
        gameserver::RoundStore store(file);
        EXPECT_EQ(store.Rounds("me", 1), std::vector{old});
        ASSERT_TRUE(store.Append(next));
    }
    gameserver::RoundStore store(file);
    EXPECT_EQ(store.Rounds("me", 1), (std::vector{old, next}));
    EXPECT_EQ(QuarantinedRounds(file), -1);
    EXPECT_EQ(Indexes(file), std::vector<std::string>{"rounds_by_player_order"});
}

}  // namespace
