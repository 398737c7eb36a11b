// The changes of a request made on the player store's writer thread: the queue makes the batches in their order, a
// refused one takes those queued after it, and the store reads what a queued batch wrote before the database holds
// it, and reads the database again once a batch is refused or made at once.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "FillableDisk.h"
#include "StoreFileSql.h"
#include "tools/gameserver/store/ChangeQueue.h"
#include "tools/gameserver/store/GroupCommit.h"
#include "tools/gameserver/store/PlayerStore.h"
#include "tools/gameserver/store/RoundStore.h"

using gameserver::ChangeQueue;
using gameserver::GroupCommit;
using gameserver::PlayerStore;

namespace {

std::filesystem::path Folder(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Every later write of an account row is counted in the store's file itself (AccountWrites).
void CountAccountWrites(const std::filesystem::path& file) {
    gameservertest::Alter(file,
                          "CREATE TABLE account_writes (n INTEGER NOT NULL); INSERT INTO account_writes VALUES (0);"
                          "CREATE TRIGGER count_account_writes AFTER UPDATE ON players BEGIN "
                          "UPDATE account_writes SET n = n + 1; END;");
}

std::int64_t AccountWrites(const std::filesystem::path& file) {
    return gameservertest::NumberOf(file, "SELECT n FROM account_writes");
}

// A batch of one change that is stored or not.
ChangeQueue::Batch BatchOf(ChangeQueue::Ticket ticket, bool stores) {
    return {ticket, {[stores] { return stores; }}};
}

// The queue tells of its batches in their order: those of a group up to the first refused one stored, that one and
// every one after it (in the group or queued meanwhile) refused, after the listeners let go of what they kept; a
// batch gathered before the refusal is refused as it is queued, one gathered after it is made.
TEST(ChangeQueue, ARefusedBatchTakesTheBatchesQueuedAfterIt) {
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    std::promise<void> entered;
    bool first = true;
    std::mutex toldMutex;
    std::vector<std::pair<ChangeQueue::Ticket, bool>> told;
    std::vector<std::size_t> groups;
    std::size_t forgotten = 0;
    ChangeQueue queue([&](std::vector<ChangeQueue::Batch>& group) {
        // The first group waits, so that the next batches queue into one group behind it.
        if (first) {
            first = false;
            entered.set_value();
            open.wait();
        }
        groups.push_back(group.size());
        std::size_t stored = 0;
        while (stored < group.size() && group[stored].changes.front()()) ++stored;
        return stored;
    });
    queue.Listen({[&](ChangeQueue::Ticket ticket, bool stored) {
                      std::lock_guard lock(toldMutex);
                      told.emplace_back(ticket, stored);
                  },
                  [&] {
                      std::lock_guard lock(toldMutex);
                      ++forgotten;
                      // Nothing refused is told before what was kept goes.
                      for (const auto& [ticket, stored] : told) EXPECT_TRUE(stored);
                  }});
    const auto before = queue.Refusals();
    std::vector<ChangeQueue::Ticket> tickets;
    for (int i = 0; i < 5; ++i) tickets.push_back(queue.Open());
    ASSERT_TRUE(queue.Queue(BatchOf(tickets[0], true), before));
    // The writer has taken the first batch alone.
    entered.get_future().wait();
    const auto gathered = queue.Refusals();
    ASSERT_TRUE(queue.Queue(BatchOf(tickets[1], true), gathered));
    ASSERT_TRUE(queue.Queue(BatchOf(tickets[2], false), gathered));
    ASSERT_TRUE(queue.Queue(BatchOf(tickets[3], true), gathered));
    gate.set_value();
    queue.Drain();
    EXPECT_EQ(queue.Refusals(), before + 1);
    EXPECT_FALSE(queue.Queue(BatchOf(tickets[4], true), gathered));
    const auto next = queue.Open();
    ASSERT_TRUE(queue.Queue(BatchOf(next, true), queue.Refusals()));
    queue.Drain();
    std::lock_guard lock(toldMutex);
    EXPECT_EQ(forgotten, 1u);
    const std::vector<std::pair<ChangeQueue::Ticket, bool>> expected{
        {tickets[0], true}, {tickets[1], true}, {tickets[2], false}, {tickets[3], false}, {next, true}};
    EXPECT_EQ(told, expected);
    EXPECT_EQ(groups.front(), 1u);
}

// Where a change's captures are freed: on the thread that let go of its batch (LetGo), or on the writer.
struct FreedOn {
    std::mutex* mutex;
    std::vector<std::thread::id>* freed;
    ~FreedOn() {
        if (!mutex) return;
        std::lock_guard lock(*mutex);
        freed->push_back(std::this_thread::get_id());
    }
    FreedOn(std::mutex* m, std::vector<std::thread::id>* f) : mutex(m), freed(f) {}
    FreedOn(FreedOn&& other) noexcept : mutex(std::exchange(other.mutex, nullptr)), freed(other.freed) {}
    FreedOn(const FreedOn&) = delete;
};

// A batch made is freed on the thread that queued it once that thread lets go, not on the writer before; batches
// nobody lets go of are freed by the writer once more than MostSpent of them wait.
TEST(ChangeQueue, AMadeBatchIsFreedOnTheThreadThatQueuedItWhenItLetsGo) {
    std::mutex mutex;
    std::vector<std::thread::id> freed;
    ChangeQueue queue([](std::vector<ChangeQueue::Batch>& group) { return group.size(); });
    auto queueOne = [&] {
        ChangeQueue::Batch batch{queue.Open(), {}};
        batch.changes.push_back([kept = std::make_shared<FreedOn>(&mutex, &freed)] { return kept != nullptr; });
        ASSERT_TRUE(queue.Queue(std::move(batch), queue.Refusals()));
    };
    const auto me = std::this_thread::get_id();
    queueOne();
    queue.Drain();
    {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(freed.empty());
    }
    std::thread([&] { queue.LetGo(); }).join();
    {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(freed.empty()) << "another thread let go of this one's batch";
    }
    queue.LetGo();
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(freed.size(), 1u);
        EXPECT_EQ(freed[0], me);
        freed.clear();
    }
    for (std::size_t i = 0; i <= ChangeQueue::MostSpent; ++i) {
        queueOne();
        queue.Drain();
    }
    std::lock_guard lock(mutex);
    ASSERT_EQ(freed.size(), ChangeQueue::MostSpent + 1);
    EXPECT_TRUE(std::none_of(freed.begin(), freed.end(), [&](const auto& id) { return id == me; }));
}

// Batches queued under a WakeLater are made all the same: a Drain inside it (the store reading back what it
// queued) wakes the writer for them rather than wait for it for ever, an inner scope leaves the wake to the outer
// one, and the scope's end wakes the writer for what it queued last.
TEST(ChangeQueue, BatchesQueuedWhileTheWakeIsPutOffAreMadeByADrainOrTheScopesEnd) {
    std::promise<void> lastMade;
    const ChangeQueue::Ticket last = 3;
    ChangeQueue queue([&](std::vector<ChangeQueue::Batch>& group) {
        for (const auto& batch : group)
            if (batch.ticket == last) lastMade.set_value();
        return group.size();
    });
    std::vector<std::pair<ChangeQueue::Ticket, bool>> told;
    queue.Listen({[&](ChangeQueue::Ticket ticket, bool stored) { told.emplace_back(ticket, stored); }, {}});
    {
        const ChangeQueue::WakeLater outer(&queue);
        {
            const ChangeQueue::WakeLater inner(&queue);
            ASSERT_TRUE(queue.Queue(BatchOf(queue.Open(), true), queue.Refusals()));
        }
        ASSERT_TRUE(queue.Queue(BatchOf(queue.Open(), true), queue.Refusals()));
        queue.Drain();
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back(), std::make_pair(ChangeQueue::Ticket{2}, true));
    }
    auto made = lastMade.get_future();
    {
        const ChangeQueue::WakeLater later(&queue);
        ASSERT_EQ(queue.Open(), last);
        ASSERT_TRUE(queue.Queue(BatchOf(last, true), queue.Refusals()));
    }
    EXPECT_EQ(made.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "the scope's end woke no writer";
    queue.Drain();
}

class QueuedStoreTest : public ::testing::Test {
protected:
    std::filesystem::path file = Folder("lumora-queued") / "players.db";
    GroupCommit commits;

    // A new account in the store's file, whose later writes of its row are counted (AccountWrites).
    std::string CountedAccount(const std::string& device) {
        std::string id;
        {
            PlayerStore store(file, &commits);
            id = store.Create(device).record.Id;
        }
        CountAccountWrites(file);
        return id;
    }
};

// A queued transaction's changes are read back from memory at once (the account, the machine's state, the named
// value), are in the database once the writer made them (a restart reads them), and go unmade when it is not
// committed.
TEST_F(QueuedStoreTest, QueuedChangesAreReadBackAndStored) {
    std::string id;
    {
        PlayerStore store(file, &commits);
        ASSERT_NE(store.Writer(), nullptr);
        auto player = store.Create("device-q").record;
        id = player.Id;
        slotmaths::SeriesState state;
        state.Bet = 500;
        {
            PlayerStore::Transaction changes(store, PlayerStore::Transaction::Mode::Queued);
            player.Chips = 1234;
            ASSERT_TRUE(store.UpdateWithSeries(player, 7, state));
            ASSERT_TRUE(store.UpdateWithValue(player, "mark", "one"));
            EXPECT_EQ(store.Find(id)->Chips, 1234);
            EXPECT_EQ(store.FindSeries(id, 7)->Bet, 500);
            EXPECT_EQ(store.FindValue(id, "mark"), "one");
            EXPECT_NE(changes.Gathered(), 0u);
            ASSERT_TRUE(changes.Commit());
            EXPECT_NE(changes.Queued(), 0u);
        }
        {
            PlayerStore::Transaction dropped(store, PlayerStore::Transaction::Mode::Queued);
            player.Chips = 1;
            ASSERT_TRUE(store.UpdateWithValue(player, "mark", "gone"));
        }
        EXPECT_EQ(store.Find(id)->Chips, 1234);
        EXPECT_EQ(store.FindValue(id, "mark"), "one");
        // Every player's values: read from the database once the queued ones are made.
        const auto marks = store.ValuesNamed("mark");
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks.front().second, "one");
    }
    PlayerStore again(file);
    EXPECT_EQ(again.Find(id)->Chips, 1234);
    EXPECT_EQ(again.FindSeries(id, 7)->Bet, 500);
    EXPECT_EQ(again.FindValue(id, "mark"), "one");
}

// A change that must see the database (a purchase) turns a queued transaction into one made at once: the changes
// gathered before it are made first, and all of them are one commit.
TEST_F(QueuedStoreTest, APurchaseTurnsTheTransactionIntoOneMadeAtOnce) {
    std::string id;
    {
        PlayerStore store(file, &commits);
        auto player = store.Create("device-p").record;
        id = player.Id;
        PlayerStore::Transaction changes(store, PlayerStore::Transaction::Mode::Queued);
        player.Chips = 100;
        ASSERT_TRUE(store.UpdateWithValue(player, "mark", "bought"));
        EXPECT_EQ(store.CreditOrder(id, "GPA.7", "coins1", 50), PlayerStore::Credit::Credited);
        EXPECT_EQ(store.Find(id)->Chips, 150);
        ASSERT_TRUE(changes.Commit());
        EXPECT_EQ(changes.Queued(), 0u);
    }
    PlayerStore again(file);
    EXPECT_EQ(again.Find(id)->Chips, 150);
    EXPECT_EQ(again.FindValue(id, "mark"), "bought");
}

// A batch the disk refuses is told refused; what the store kept of it goes, so that the next reads (and the next
// request's decisions) see the database, and the next batch is made once the disk takes it.
TEST_F(QueuedStoreTest, ABatchTheDiskRefusesIsForgotten) {
    loopback::FillableDisk disk;
    PlayerStore store(file, &commits);
    auto player = store.Create("device-f").record;
    const std::string id = player.Id;
    std::mutex toldMutex;
    std::vector<std::pair<ChangeQueue::Ticket, bool>> told;
    store.Writer()->Listen({[&](ChangeQueue::Ticket ticket, bool stored) {
                                std::lock_guard lock(toldMutex);
                                told.emplace_back(ticket, stored);
                            },
                            {}});
    ChangeQueue::Ticket refused = 0;
    {
        PlayerStore::Transaction changes(store, PlayerStore::Transaction::Mode::Queued);
        player.Chips = 9;
        ASSERT_TRUE(store.UpdateWithValue(player, "mark", "lost"));
        disk.FillAtWriteTo(file.string());
        ASSERT_TRUE(changes.Commit());
        refused = changes.Queued();
    }
    store.Writer()->Drain();
    EXPECT_TRUE(disk.Full());
    disk.Free();
    EXPECT_EQ(store.Find(id)->Chips, PlayerStore::StartingChips);
    EXPECT_FALSE(store.FindValue(id, "mark"));
    ChangeQueue::Ticket stored = 0;
    {
        PlayerStore::Transaction changes(store, PlayerStore::Transaction::Mode::Queued);
        player.Chips = 10;
        ASSERT_TRUE(store.UpdateWithValue(player, "mark", "kept"));
        ASSERT_TRUE(changes.Commit());
        stored = changes.Queued();
    }
    store.Writer()->Drain();
    EXPECT_EQ(store.Find(id)->Chips, 10);
    std::lock_guard lock(toldMutex);
    const std::vector<std::pair<ChangeQueue::Ticket, bool>> expected{{refused, false}, {stored, true}};
    EXPECT_EQ(told, expected);
}

// The writer makes a group as one transaction; when a batch in it is refused (here an account the database does
// not hold), the group is made again batch by batch: the batches before the refused one are stored, and that one
// and every one after it are refused. Each batch writes its account and its mark twice: the last ones are kept.
TEST_F(QueuedStoreTest, ARefusedBatchInsideAGroupTakesOnlyItselfAndThoseAfter) {
    std::string id;
    std::vector<ChangeQueue::Ticket> tickets;
    std::mutex toldMutex;
    std::vector<std::pair<ChangeQueue::Ticket, bool>> told;
    {
        PlayerStore store(file, &commits);
        auto player = store.Create("device-g").record;
        id = player.Id;
        // The first group's telling waits until the next batches are queued: they are one group behind it.
        std::promise<void> gate;
        std::shared_future<void> open = gate.get_future().share();
        std::promise<void> entered;
        bool first = true;
        store.Writer()->Listen({[&](ChangeQueue::Ticket ticket, bool stored) {
                                    if (first) {
                                        first = false;
                                        entered.set_value();
                                        open.wait();
                                    }
                                    std::lock_guard lock(toldMutex);
                                    told.emplace_back(ticket, stored);
                                },
                                {}});
        const auto queue = [&](std::int64_t chips, const std::string& mark, bool known) {
            PlayerStore::Transaction changes(store, PlayerStore::Transaction::Mode::Queued);
            auto record = player;
            record.Chips = chips;
            if (!known) record.Id = std::to_string(PlayerStore::FirstAccountId + 999);
            auto before = record;
            before.Chips = chips - 100;
            EXPECT_TRUE(store.UpdateWithValue(before, "mark", mark + " before"));
            EXPECT_TRUE(store.UpdateWithValue(record, "mark", mark));
            EXPECT_TRUE(changes.Commit());
            tickets.push_back(changes.Queued());
        };
        queue(10, "first", true);
        entered.get_future().wait();
        queue(11, "second", true);
        queue(12, "third", true);
        queue(13, "unknown", false);
        queue(14, "after", true);
        gate.set_value();
        store.Writer()->Drain();
        // What the refused batches kept is gone: the database's account is read.
        EXPECT_EQ(store.Find(id)->Chips, 12);
        EXPECT_EQ(store.FindValue(id, "mark"), "third");
    }
    const std::vector<std::pair<ChangeQueue::Ticket, bool>> expected{
        {tickets[0], true}, {tickets[2], true}, {tickets[3], false}, {tickets[4], false}};
    EXPECT_EQ(told, expected);
    PlayerStore again(file);
    EXPECT_EQ(again.Find(id)->Chips, 12);
    EXPECT_EQ(again.FindValue(id, "mark"), "third");
}

// A batch writing the account three times (a spin's machine state with its settled round, then its statistics
// twice) writes the account's row once, at its last value, and keeps the last of the value written twice and the
// rows written once; a restart reads the same.
TEST_F(QueuedStoreTest, ABatchWritesEachRowOnceAtItsLastValue) {
    const std::string id = CountedAccount("device-r");
    {
        PlayerStore store(file, &commits);
        auto player = *store.Find(id);
        slotmaths::SeriesState state;
        state.Bet = 100;
        PlayerStore::Transaction changes(store, PlayerStore::Transaction::Mode::Queued);
        player.Chips = 100;
        ASSERT_TRUE(store.UpdateWithSeries(player, 7, state, 5));
        player.Chips = 200;
        ASSERT_TRUE(store.UpdateWithValue(player, "stats", "first"));
        player.Chips = 300;
        player.Exp = 40;
        ASSERT_TRUE(store.UpdateWithValue(player, "stats", "last"));
        EXPECT_EQ(store.Find(id)->Chips, 300);
        ASSERT_TRUE(changes.Commit());
        store.Writer()->Drain();
    }
    PlayerStore again(file);
    EXPECT_EQ(again.Find(id)->Chips, 300);
    EXPECT_EQ(again.Find(id)->Exp, 40);
    EXPECT_EQ(again.FindSeries(id, 7)->Bet, 100);
    EXPECT_EQ(again.FindValue(id, PlayerStore::SettledRoundName), "5");
    EXPECT_EQ(again.FindValue(id, "stats"), "last");
    EXPECT_EQ(AccountWrites(file), 1);
}

// A value saved alone (a spin's progress beside the coins its batch stored) is read before the writer makes it and
// stored by it, and writes nothing of the account: a batch of it alone leaves the account's row as the batch
// before it wrote it.
TEST_F(QueuedStoreTest, AValueSavedAloneLeavesTheAccountAsItWas) {
    const std::string id = CountedAccount("device-v");
    {
        PlayerStore store(file, &commits);
        auto player = *store.Find(id);
        {
            PlayerStore::Transaction spin(store, PlayerStore::Transaction::Mode::Queued);
            player.Chips = 100;
            ASSERT_TRUE(store.UpdateWithSeries(player, 7, {}));
            ASSERT_TRUE(store.SaveValue(id, "stats", "spin"));
            ASSERT_TRUE(spin.Commit());
        }
        {
            PlayerStore::Transaction progress(store, PlayerStore::Transaction::Mode::Queued);
            ASSERT_TRUE(store.SaveValue(id, "stats", "progress"));
            ASSERT_TRUE(progress.Commit());
        }
        EXPECT_EQ(store.Find(id)->Chips, 100);
        EXPECT_EQ(store.FindValue(id, "stats"), "progress");
        store.Writer()->Drain();
    }
    PlayerStore again(file);
    EXPECT_EQ(again.Find(id)->Chips, 100);
    EXPECT_EQ(again.FindValue(id, "stats"), "progress");
    EXPECT_EQ(AccountWrites(file), 1);
}

// Rounds appended with a queued transaction take the ids and links the database would have given them: a restart
// finds each player's chain whole (nothing quarantined) and the ids in order.
TEST_F(QueuedStoreTest, QueuedRoundsKeepTheirIdsAndChain) {
    std::string id;
    std::vector<std::int64_t> ids;
    {
        PlayerStore store(file, &commits);
        gameserver::RoundStore rounds(*store.Shared());
        auto player = store.Create("device-r").record;
        id = player.Id;
        for (int i = 0; i < 3; ++i) {
            PlayerStore::Transaction changes(store, PlayerStore::Transaction::Mode::Queued);
            gameserver::RoundRecord round;
            round.PlayerId = id;
            round.MachineId = 1;
            round.Bet = 100 + i;
            ASSERT_TRUE(rounds.Append(round));
            ids.push_back(round.Id);
            player.Chips -= round.Bet;
            ASSERT_TRUE(store.UpdateWithSeries(player, 1, {}, round.Id));
            ASSERT_TRUE(changes.Commit());
        }
        // Taken back at once: the next queued round's id still follows the highest ever given.
        ASSERT_TRUE(rounds.Remove(ids.back()));
        PlayerStore::Transaction changes(store, PlayerStore::Transaction::Mode::Queued);
        gameserver::RoundRecord round;
        round.PlayerId = id;
        round.MachineId = 1;
        round.Bet = 200;
        ASSERT_TRUE(rounds.Append(round));
        ids.back() = round.Id;
        ASSERT_TRUE(changes.Commit());
    }
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 4}));
    PlayerStore again(file);
    gameserver::RoundStore reopened(*again.Shared());
    const auto kept = reopened.Rounds(id, 1);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept.back().Id, 4);
    EXPECT_EQ(kept.back().Bet, 200);
}

// Each queued round's link is made by the writer from the player's last round in the database. In a group of two
// players' rounds, one of them refused (an account the database does not hold), the group is made again batch by
// batch: the rounds before the refused one are stored, each chained to its own player's round before it (a restart
// quarantines none), and the refused round and the one after it are not.
TEST_F(QueuedStoreTest, QueuedRoundsOfAGroupMadeAgainBatchByBatchKeepEachPlayersChain) {
    std::string a, b;
    std::vector<std::int64_t> ids;
    {
        PlayerStore store(file, &commits);
        gameserver::RoundStore rounds(*store.Shared());
        auto first = store.Create("device-a").record;
        auto second = store.Create("device-b").record;
        a = first.Id;
        b = second.Id;
        // The first group's telling waits until the next batches are queued: they are one group behind it.
        std::promise<void> gate;
        std::shared_future<void> open = gate.get_future().share();
        std::promise<void> entered;
        bool waited = false;
        store.Writer()->Listen({[&](ChangeQueue::Ticket, bool) {
                                    if (waited) return;
                                    waited = true;
                                    entered.set_value();
                                    open.wait();
                                },
                                {}});
        const auto spin = [&](gameserver::PlayerRecord& player, std::int64_t bet, bool known) {
            PlayerStore::Transaction changes(store, PlayerStore::Transaction::Mode::Queued);
            gameserver::RoundRecord round;
            round.PlayerId = player.Id;
            round.MachineId = 1;
            round.Bet = bet;
            ASSERT_TRUE(rounds.Append(round));
            ids.push_back(round.Id);
            auto record = player;
            record.Chips -= bet;
            if (!known) record.Id = std::to_string(PlayerStore::FirstAccountId + 999);
            EXPECT_TRUE(store.UpdateWithSeries(record, 1, {}, round.Id));
            EXPECT_TRUE(changes.Commit());
        };
        spin(first, 100, true);
        entered.get_future().wait();
        spin(second, 200, true);
        spin(first, 300, true);
        spin(second, 400, true);
        spin(first, 500, false);
        spin(second, 600, true);
        gate.set_value();
        store.Writer()->Drain();
    }
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
    PlayerStore again(file);
    gameserver::RoundStore reopened(*again.Shared());
    const auto bets = [&](const std::string& player) {
        std::vector<std::pair<std::int64_t, std::int64_t>> kept;
        for (const auto& round : reopened.Rounds(player, 1)) kept.emplace_back(round.Id, round.Bet);
        return kept;
    };
    EXPECT_EQ(bets(a), (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 100}, {3, 300}}));
    EXPECT_EQ(bets(b), (std::vector<std::pair<std::int64_t, std::int64_t>>{{2, 200}, {4, 400}}));
}

}  // namespace
