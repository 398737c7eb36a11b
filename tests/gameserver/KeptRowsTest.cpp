// What the player store keeps in memory of its rows beside the database (KeptRows): a read from the database that
// began before the rows were pruned or forgotten is not kept past them, for the row it read may have changed
// meanwhile; a prune takes the rows the database holds and keeps those of batches still queued, so that a row read
// after it is the one stored, or the one about to be.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "tools/gameserver/store/ChangeQueue.h"
#include "tools/gameserver/store/GroupCommit.h"
#include "tools/gameserver/store/KeptRows.h"
#include "tools/gameserver/store/PlayerStore.h"

namespace {

using Rows = gameserver::KeptRows<int, std::string>;

// `count` rows read from the database, of the keys from `first` on.
void FillWithReads(Rows& rows, int first, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) rows.Read(first + static_cast<int>(i), "read", rows.Seen());
}

// A read of row 1 takes the database's value ("as read") while something happens to the rows; what is kept of the
// row once the read ends, none when the next read goes to the database again.
TEST(KeptRows, AReadBegunBeforeTheRowsWerePrunedOrForgottenIsNotKept) {
    const struct {
        const char* meanwhile;
        std::optional<std::string> kept;
    } cases[] = {
        {"nothing", "as read"},
        {"a batch writes the row", "written"},
        {"a batch writes the row and is stored, under the limit", "written"},
        {"a batch writes the row and is stored, past the limit", std::nullopt},
        {"the row is forgotten", std::nullopt},
        {"every row is forgotten", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        const std::string meanwhile = c.meanwhile;
        Rows rows;
        const auto seen = rows.Seen();
        if (meanwhile.starts_with("a batch")) rows.Write(1, "written", 7);
        if (meanwhile.ends_with("under the limit")) {
            FillWithReads(rows, 100, Rows::Limit - 1);
            rows.Written(7);
        }
        if (meanwhile.ends_with("past the limit")) {
            FillWithReads(rows, 100, Rows::Limit);
            rows.Written(7);
        }
        if (meanwhile == "the row is forgotten") rows.Forget(1);
        if (meanwhile == "every row is forgotten") rows.Clear();
        rows.Read(1, "as read", seen);
        const auto* kept = rows.Find(1);
        if (!c.kept) {
            EXPECT_EQ(kept, nullptr) << "kept: " << kept->value_or("no row");
        } else {
            ASSERT_NE(kept, nullptr);
            EXPECT_EQ(*kept, *c.kept);
        }
    }
}

// Past the limit, a batch told stored takes the rows it and the batches before it wrote, and the rows read; the
// rows of the batches after it stay. At the limit nothing goes.
TEST(KeptRows, APrunePastTheLimitTakesTheStoredRowsAndKeepsTheQueuedOnes) {
    for (const std::size_t reads : {Rows::Limit - 3, Rows::Limit - 2}) {
        SCOPED_TRACE(reads);
        const bool past = reads + 3 > Rows::Limit;
        Rows rows;
        rows.Write(1, "first batch", 5);
        rows.Write(2, "second batch", 6);
        rows.Write(3, "third batch", 7);
        FillWithReads(rows, 100, reads);
        rows.Written(6);
        EXPECT_EQ(rows.Find(1) == nullptr, past);
        EXPECT_EQ(rows.Find(2) == nullptr, past);
        EXPECT_EQ(rows.Find(100) == nullptr, past);
        ASSERT_NE(rows.Find(3), nullptr);
        EXPECT_EQ(*rows.Find(3), "third batch");
    }
}

// Opens and shuts, each side waiting for the other for a minute at most.
class Gate {
public:
    bool WaitOpen() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::minutes(1), [&] { return open_; });
    }
    bool WaitReached() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::minutes(1), [&] { return reached_; });
    }
    void Reach() {
        {
            std::lock_guard lock(mutex_);
            reached_ = true;
        }
        changed_.notify_all();
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool reached_ = false;
    bool open_ = false;
};

slotmaths::SeriesState AtBet(std::int64_t bet) {
    slotmaths::SeriesState state;
    state.Bet = bet;
    return state;
}

// A player's machine states are read (and kept), changed by a batch, pruned with the many rows read since, and read
// again: the one stored is read. A state changed by the batch queued after it outlives that prune, and is read
// before the writer makes it; a restart reads both as the batches left them.
TEST(KeptRowsInTheStore, AStateChangedAndPrunedIsReadAsStoredAndOneStillQueuedOutlivesThePrune) {
    const auto dir = std::filesystem::temp_directory_path() / ("lumora-kept-rows-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "players";
    std::string id;
    {
        gameserver::GroupCommit commits;
        gameserver::PlayerStore store(file, &commits);
        auto player = store.Create("device-kept").record;
        id = player.Id;
        {
            gameserver::PlayerStore::Transaction changes(store, gameserver::PlayerStore::Transaction::Mode::Queued);
            ASSERT_TRUE(store.UpdateWithSeries(player, 1, AtBet(100)));
            ASSERT_TRUE(store.UpdateWithSeries(player, 2, AtBet(100)));
            ASSERT_TRUE(changes.Commit());
        }
        store.Writer()->Drain();
        EXPECT_EQ(store.FindSeries(id, 1)->Bet, 100);
        EXPECT_EQ(store.FindSeries(id, 2)->Bet, 100);
        // The machines the player never played: a state read as none is kept too.
        for (int machine = 1000; machine < 1000 + static_cast<int>(Rows::Limit); ++machine)
            ASSERT_FALSE(store.FindSeries(id, machine));

        // The writer is held inside the first batch (writing) and then after telling of it (told), so that the
        // second batch is queued while the first is made and still queued when the first is pruned.
        Gate writing;
        Gate told;
        bool toldOnce = false;
        const int listening = store.Writer()->Listen({[&](gameserver::ChangeQueue::Ticket, bool) {
                                                          if (toldOnce) return;
                                                          toldOnce = true;
                                                          told.Reach();
                                                          told.WaitOpen();
                                                      },
                                                      {}});
        // However the test ends, the writer goes on.
        struct Release {
            Gate& writing;
            Gate& told;
            gameserver::ChangeQueue& writer;
            int listening;
            ~Release() {
                writing.Open();
                told.Open();
                writer.Unlisten(listening);
            }
        } release{writing, told, *store.Writer(), listening};
        {
            gameserver::PlayerStore::Transaction changes(store, gameserver::PlayerStore::Transaction::Mode::Queued);
            ASSERT_TRUE(store.UpdateWithSeries(player, 1, AtBet(200)));
            auto shared = store.Shared();
            const auto hold = shared->changes->Changing();
            shared->changes->Defer([&] {
                writing.Reach();
                return writing.WaitOpen();
            });
            ASSERT_TRUE(changes.Commit());
        }
        ASSERT_TRUE(writing.WaitReached());
        {
            gameserver::PlayerStore::Transaction changes(store, gameserver::PlayerStore::Transaction::Mode::Queued);
            ASSERT_TRUE(store.UpdateWithSeries(player, 2, AtBet(300)));
            ASSERT_TRUE(changes.Commit());
        }
        writing.Open();
        ASSERT_TRUE(told.WaitReached());
        EXPECT_EQ(store.FindSeries(id, 2)->Bet, 300) << "the queued state was pruned";
        EXPECT_EQ(store.FindSeries(id, 1)->Bet, 200);
        told.Open();
        store.Writer()->Drain();
        EXPECT_EQ(store.FindSeries(id, 1)->Bet, 200);
        EXPECT_EQ(store.FindSeries(id, 2)->Bet, 300);
    }
    gameserver::PlayerStore again(file);
    EXPECT_EQ(again.FindSeries(id, 1)->Bet, 200);
    EXPECT_EQ(again.FindSeries(id, 2)->Bet, 300);
    std::filesystem::remove_all(dir);
}

}  // namespace
