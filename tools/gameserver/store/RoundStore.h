#pragma once
// The rounds the server played, in an SQLite database: in memory, or in the given file (owner-only, write-ahead
// log with a full sync on each commit, so that a round is on disk before its reply leaves and survives a crash
// or a power cut). With a GroupCommit the commits are synced in groups by it instead, and a round is on disk
// once the group commit says so. Every value is a bound parameter. Safe to use from any thread; calls are
// serialised.
//
// A round's states before and after are one value each (slotmaths::StoredSeries); a store whose rounds keep them
// in columns (earlier versions) is converted once, when it opens. A stored round that does not read back (a
// damaged list or state) is logged and left out of what is returned.
//
// The rounds may be kept in another store's database (SharedDatabase: the players' store lends its own), in tables
// of their own: a round and the coins it paid are then commits to one log, and one sync makes both durable.
//
// Each round is chained to the player's round before it (a SHA-256 link over the one before's link and the
// round's columns). When the store opens, every player's chain is checked: a round that does not follow (changed,
// or one taken out before it) and the player's later rounds are logged and moved to the table rounds_quarantine,
// kept as they were; the player's chain goes on from the last round that follows. Rounds of earlier versions have
// no link and stand before the chain. Taking back a player's last rounds (Remove, RemoveUnsettled) keeps it whole.
//
// In a database whose owner makes its changes on a writer thread (SharedDatabase::changes), a round appended while
// the owner gathers a batch is queued with it: its id is given here, from the next id kept in memory, and the writer
// makes its columns and its link (from the player's last round in the database, those of the batches before it
// included) and stores it with the batch. The other calls have the queued rounds made first.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/gameserver/store/RoundRecord.h"
#include "tools/gameserver/store/SqliteFile.h"

struct sqlite3;

namespace gameserver {

class GroupCommit;

class RoundStore {
public:
    // Opens (or makes) the database. Throws std::runtime_error when the file cannot be opened or is not a round
    // store, so that a damaged store is never overwritten.
    // A file store's commits (and what its opening changed) are counted and synced by `commits` when given (it
    // outlives the store).
    explicit RoundStore(std::optional<std::filesystem::path> file = std::nullopt, GroupCommit* commits = nullptr);
    // Keeps the rounds in the shared database (which outlives the store), its calls holding the database's lock.
    // Its commits are made durable as the database's owner makes its own (the players' store and its group
    // commit). Throws std::runtime_error, leaving the database open to its owner, when the rounds tables there
    // are not a round store's.
    explicit RoundStore(const SharedDatabase& shared);
    ~RoundStore();
    RoundStore(const RoundStore&) = delete;
    RoundStore& operator=(const RoundStore&) = delete;

    // Stores the round (committed when this returns) and sets its Id. False (logged) when it could not be stored.
    bool Append(RoundRecord& round);
    // Takes back a round whose spin was then refused. False when there was no such round or it could not go (a
    // full disk): such a round is taken back before the next one is stored, and until it is gone Append refuses,
    // so that a round whose coins were never stored never comes to lie below one whose coins were.
    bool Remove(std::int64_t id);
    // Takes back every round whose coins were never stored, of any player: those above the player's last round
    // whose coins were (PlayerStore::SettledRounds), and every chained round of a player who has none (a first
    // spin cut off before its coins; the unchained rounds of earlier versions were never marked and stay).
    // Rounds that cannot go now are taken back before the next Append. Returns how many went.
    std::size_t RemoveUnsettled(const std::vector<std::pair<std::string, std::int64_t>>& settled);

    std::optional<RoundRecord> Find(std::int64_t id) const;
    // The player's rounds on the machine with an Id above afterId, oldest first, at most limit of them.
    std::vector<RoundRecord> Rounds(const std::string& playerId, std::int32_t machineId, std::int64_t afterId = 0,
                                    std::size_t limit = SIZE_MAX) const;
    // The machine's latest round that kept its pools (RoundRecord::Pools): its id and the pools after it; id 0 and
    // no pools for none.
    struct MachinePools {
        std::int64_t RoundId = 0;
        std::vector<std::int64_t> Values;
    };
    MachinePools LastPools(std::int32_t machineId) const;
    std::size_t Count() const;

private:
    struct Statements;

    // The lock of the store's calls: its own (with a connection of its own, closed with the store), or the shared
    // database's.
    mutable std::recursive_mutex ownMutex_;
    std::recursive_mutex* mutex_ = &ownMutex_;
    GroupCommit* commits_ = nullptr;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    // Rounds whose coins were never stored that could not be taken back yet (under keptMutex_ too).
    std::vector<std::int64_t> unremoved_;
    // The owner's writer, when the database is shared with one.
    SharedChanges* changes_ = nullptr;
    int listening_ = 0;
    // The next round's id as the queued rounds leave it, under keptMutex_ (taken after the database's lock when both
    // are); none when not known (read from the database).
    mutable std::mutex keptMutex_;
    std::optional<std::int64_t> nextId_;

    // Queues the round with the batch the owner gathers; false when it is to be stored at once instead.
    bool Gather(RoundRecord& round);
    // Inserts the round, with this id (or the next SQLite gives for 0), chained to the player's last round there;
    // false (logged) when it is not stored. Under the database's lock.
    bool InsertLocked(const RoundRecord& round, std::int64_t id);
    // What was kept goes (the database changed at once).
    void ForgetKept();
    // Holds the owner's changes with the queued ones made, for a call that reads or changes the database at once.
    SharedChanges::Hold Settled() const;

    // Makes the tables (or converts and checks those there); throws when they are not a round store's.
    void Prepare(const std::string& where);
    bool RemoveLocked(std::int64_t id);
    bool RemoveUnremovedLocked();
};

}  // namespace gameserver
