// The round store: a round reads back as it was stored, with texts taken as values and never as SQL; a removed
// round is gone; the player's rounds come oldest first from a given round on; a damaged row is left out.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tools/gameserver/RoundStore.h"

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
    r.Played = gameserver::RoundRecord::Free;
    r.Reels = 5;
    r.Rows = 3;
    r.Grid = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9};
    r.Stops = {10, 20, 30, 40, 50};
    r.Pays = {{3, 3, 5, 0, 20}, {9, 4, 25, 17, 100}};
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
    {
        gameserver::RoundStore store(dir / "rounds.db");
        ASSERT_TRUE(store.Append(round));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "rounds.db").c_str(), &db), SQLITE_OK);
    // The round as rounds were written before: each state in two columns (its numbers, its sticky cells), and the
    // series after of ten numbers, without the queue's.
    ASSERT_EQ(sqlite3_exec(db,
                           "ALTER TABLE rounds RENAME COLUMN state_before TO series_before;"
                           "ALTER TABLE rounds ADD COLUMN sticky_before TEXT NOT NULL DEFAULT '';"
                           "ALTER TABLE rounds RENAME COLUMN state_after TO series_after;"
                           "ALTER TABLE rounds ADD COLUMN sticky_after TEXT NOT NULL DEFAULT '';"
                           "UPDATE rounds SET series_before = '0.0.100.3.0.0.0.0.0.0.0', sticky_before = '4.9', "
                           "series_after = '0.0.0.12.0.6000000000.0.0.0.0' WHERE id = 1",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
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
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "rounds.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE rounds SET grid = '3.x' WHERE id = 2", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    gameserver::RoundStore store(dir / "rounds.db");
    EXPECT_EQ(store.Rounds("me", 1), std::vector{round});
    EXPECT_FALSE(store.Find(2));

    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "notes.db") << "not a database, but text that must stay"; }
    EXPECT_THROW(gameserver::RoundStore(dir / "notes.db"), std::runtime_error);
}

}  // namespace
