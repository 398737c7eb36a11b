#pragma once
// The local server's accounts in an SQLite database: in memory, or in the given file (owner-only, write-ahead
// log, one transaction per change) so that a demo can be resumed and an acknowledged change outlives a crash of
// the server. A file holding the JSON state of earlier versions is imported once: the JSON is kept beside it as
// "<file>.json-backup" and the database takes its place. A database whose machine states are kept in columns (by
// earlier versions) has them converted once, when it opens. Safe to use from any thread; calls are serialised.
// With a GroupCommit its commits are synced in groups by it: a change is then durable once the group commit says
// so, not when the call returns. A Transaction makes the changes of one request (and of the stores that share the
// database) one commit. With a GroupCommit a Transaction may queue its changes instead (Transaction::Mode::Queued):
// they are made on the store's writer thread (ChangeQueue) while the next requests are decided, and the store
// reads what they wrote from memory until the database holds it.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/gameserver/store/ChangeQueue.h"
#include "tools/gameserver/store/KeptRows.h"
#include "tools/gameserver/store/PlayerRecord.h"
#include "tools/gameserver/store/SqliteFile.h"
#include "tools/gameserver/maths/engine/SeriesState.h"

struct sqlite3;
struct sqlite3_stmt;

namespace gameserver {

class GroupCommit;

class PlayerStore : private SharedChanges {
public:
    static constexpr std::int64_t StartingChips = 2'000'000;
    // The first account id of an empty store.
    static constexpr std::int64_t FirstAccountId = 100001;

    // Opens (or makes) the database; imports a JSON state file in its place. Throws std::runtime_error when the
    // file exists but is neither, or cannot be opened, so that a damaged state is never overwritten.
    // A file store's commits are counted and synced by `commits` when given (it outlives the store).
    explicit PlayerStore(std::optional<std::filesystem::path> file = std::nullopt, GroupCommit* commits = nullptr);
    ~PlayerStore() override;
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    struct Issued {
        PlayerRecord record;
        std::string credential;  // handed to the client once; only its hash is stored
    };
    // The account is stored (committed) when this returns. Throws std::runtime_error when it cannot be.
    Issued Create(const std::string& deviceId);

    enum class Check { Accepted, Unknown, Refused };
    // Reads the account as Find does (from memory when it is kept); with `found`, an accepted account is handed
    // back there, so that a login reads it once.
    Check Verify(const std::string& id, const std::string& credential, PlayerRecord* found = nullptr) const;

    std::optional<PlayerRecord> Find(const std::string& id) const;
    // False when there is no such account or the change could not be stored (logged).
    bool Update(const PlayerRecord& record);
    std::size_t Count() const;

    // The player's state on a machine (bet, free-spin and re-spin series, sticky cells, the rules' extension),
    // stored as one value (slotmaths::StoredSeries); none before the first spin there. A stored state that does
    // not read back is logged and read as none.
    std::optional<slotmaths::SeriesState> FindSeries(const std::string& id, int machineId) const;
    // Stores the account and its state on the machine in one transaction, so that a spin's coins and the series
    // it moved on are kept together or not at all; with a round id, the round (RoundStore) is marked settled in
    // the same transaction (SettledRounds). False (logged) when not stored.
    // A machine's pools as a feature command's pay left them (a spin's are kept with its round, RoundStore), with
    // the id of the machine's last round when they were paid: a round of the machine above it is newer.
    struct KeptPools {
        std::int64_t AfterRound = 0;
        std::vector<std::int64_t> Values;
    };
    // With pools, they are stored as the machine's in the same transaction too: a feature's pay and the pools it
    // paid from are kept together or not at all.
    bool UpdateWithSeries(const PlayerRecord& record, int machineId, const slotmaths::SeriesState& state,
                          std::int64_t roundId = 0, const KeptPools* pools = nullptr);
    // The machine's pools as the last feature pay stored them; none before one.
    std::optional<KeptPools> FindPools(int machineId) const;
    // Each player's last round whose coins were stored, by account id. A round of the player's above it was
    // recorded but its coins never stored (the server stopped in between): it never moved the balance. A player
    // whose mark does not read (logged) is given the highest id, so that none of their rounds is taken back.
    std::vector<std::pair<std::string, std::int64_t>> SettledRounds() const;
    static constexpr const char* SettledRoundName = "settled_round";

    // A value of the player's kept beside the account under a name (a bonus's timers and claims, the gift codes
    // used), as text; none before it is first stored.
    std::optional<std::string> FindValue(const std::string& id, const std::string& name) const;
    // Stores the account and the named value in one transaction, so that the coins a claim pays and the claim's
    // mark are kept together or not at all. False (logged) when not stored.
    bool UpdateWithValue(const PlayerRecord& record, const std::string& name, const std::string& value);
    // Stores the named value alone, for a change that moves nothing of the account (a spin's challenge progress
    // and statistics, beside the coins the spin stored already). False (logged) when not stored.
    bool SaveValue(const std::string& id, const std::string& name, const std::string& value);
    // Every player's value under that name, by account id.
    std::vector<std::pair<std::string, std::string>> ValuesNamed(const std::string& name) const;

    // A number of the server's own kept under a name (when a timed challenge began); none before it is first
    // stored. SaveSetting is false (logged) when not stored.
    std::optional<std::int64_t> FindSetting(const std::string& name) const;
    bool SaveSetting(const std::string& name, std::int64_t value);

    // A store purchase credited to an account: the coins are added and the order id recorded in one
    // transaction, so that an order is credited once across every account and a crash never keeps one without
    // the other. `after` receives the account as stored when credited; `value` (a name and its text) is stored
    // for the player in the same transaction (what the purchase grants besides coins).
    enum class Credit { Credited, AlreadyCredited, UnknownPlayer, Failed };
    Credit CreditOrder(const std::string& id, const std::string& orderId, const std::string& productId,
                       std::int64_t coins, PlayerRecord* after = nullptr,
                       const std::optional<std::pair<std::string, std::string>>& value = std::nullopt);

    // The store purchases credited to an account, in the order they were credited.
    struct CreditedOrder {
        std::string ProductId;
        std::int64_t Coins = 0;
    };
    std::vector<CreditedOrder> Orders(const std::string& id) const;

    static std::string HashCredential(const std::string& credential);

    // The changes made on this thread while it lives, through this store and the stores sharing its database
    // (Shared), are one transaction: one commit to the log when Commit is called. Each change still stands or falls
    // as a whole inside it (a change refused leaves the others). Calls from other threads wait meanwhile. A change
    // that SQLite's error rolled the transaction back with (a full disk, an I/O error) takes the earlier ones with
    // it: the changes after it are refused, and Commit says so. Nests: an inner one leaves it to the outer.
    //
    // Queued (on a store with a writer, Writer()): the changes are kept in memory as they are made, the reads of
    // the store see them, and Commit queues them as one batch (Queued()) for the writer, which makes them in one
    // savepoint: the writer's listeners hear whether they were stored. A change or read that must see the database
    // (a purchase, a setting, a round's removal) has the queued batches made first and turns this one into a
    // transaction made at once, taking the changes gathered so far.
    class Transaction {
    public:
        enum class Mode { Now, Queued };
        explicit Transaction(PlayerStore& store, Mode mode = Mode::Now);
        // Rolls back what was not committed.
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Commits (or queues) the changes; false (logged) when they were not stored, none of them: rolled back now
        // or before, or refused for a batch before them that was not stored. True for an inner one, and when
        // nothing could be begun (the changes were then committed each).
        bool Commit();
        // The ticket its changes were queued under by Commit; 0 when they were made at once (or there were none).
        ChangeQueue::Ticket Queued() const { return queued_; }
        // Before Commit: the ticket its changes are to be queued under, 0 when it gathers none.
        ChangeQueue::Ticket Gathered() const;

    private:
        friend class PlayerStore;
        // Begins the transaction on the connection (holding its lock to the end).
        void Begin();
        PlayerStore& store_;
        std::unique_lock<std::recursive_mutex> changing_;
        std::unique_lock<std::recursive_mutex> lock_;
        bool open_ = false;
        ChangeQueue::Ticket queued_ = 0;
    };

    // The writer making the queued changes: a file store with a group commit has one, none otherwise.
    ChangeQueue* Writer() { return writer_.get(); }

    // The store's database, lent to a store that keeps its tables in the same file (the rounds, RoundStore): its
    // commits go to this store's log and are synced with it (by the GroupCommit given here), and its calls hold
    // this store's lock, and its changes join this store's Transaction. The borrower goes before this store. None for
    // a store in memory.
    std::optional<SharedDatabase> Shared();

private:
    struct Statements;

    // SharedChanges, for this store's own changes and the borrowers'.
    Hold Changing() override;
    std::uint64_t Gathering() override;
    void Defer(std::function<bool()> change) override;
    Hold Settle() override;
    ChangeQueue& Queue() override { return *writer_; }
    // Settle under Changing(): makes the queued changes, and turns the batch gathered into a transaction made now.
    void SettleLocked();
    // After a change made at once outside a transaction, or a transaction made at once: what was kept in memory
    // goes (the queue is drained then), the database being read afresh.
    void ForgetKeptLocked();
    // After a change made at once outside a transaction: the rows it wrote are read from the database again (the
    // account, the named value, the machine's state and its pools).
    void ForgetRows(std::int64_t number, const std::string& value, std::optional<int> machineId = std::nullopt,
                    bool pools = false);
    // Makes a group of queued batches on the writer thread (ChangeQueue::Write): as one transaction with no
    // savepoint (WriteWholeLocked), and when a change in it is refused, again batch by batch, each in a savepoint
    // of its own (WriteEachLocked), so that the batches before the refused one are stored.
    std::size_t WriteGroup(std::vector<ChangeQueue::Batch>& group);
    // True when the whole group is committed; else nothing of it is (rolled back).
    bool WriteWholeLocked(std::vector<ChangeQueue::Batch>& group);
    // How many batches, from the first, are committed.
    std::size_t WriteEachLocked(std::vector<ChangeQueue::Batch>& group);
    // The rows of a change made now or on the writer; a row given none is not written by it (an earlier change of
    // the batch writes it).
    bool UpdateWithSeriesNow(const PlayerRecord* record, std::int64_t number, int machineId,
                             const slotmaths::SeriesState* state, const std::string* settled, const KeptPools* pools);
    // UpdateWithValue and SaveValue: the account unless none, and the value.
    bool UpdateValue(const PlayerRecord* record, std::int64_t number, const std::string& name,
                     const std::string& value);
    bool UpdateWithValueNow(const PlayerRecord* record, std::int64_t number, const std::string& name,
                            const std::string* value);
    std::optional<PlayerRecord> FindStored(std::int64_t number) const;
    std::optional<slotmaths::SeriesState> FindSeriesStored(std::int64_t number, int machineId, bool& damaged) const;
    std::optional<std::string> FindValueStored(std::int64_t number, const std::string& name) const;
    std::optional<KeptPools> FindPoolsStored(int machineId, bool& damaged) const;

    void Open(const std::string& where);
    void ImportJson(const std::filesystem::path& file, const std::string& text);
    bool UpdateLocked(const PlayerRecord& record, std::int64_t number);
    bool SaveValueLocked(std::int64_t number, const std::string& name, const std::string& value);
    // The account (unless none) and what `also` stores (true when stored) in one transaction; false (logged) when
    // not stored.
    template <class Also>
    bool UpdateTogether(const PlayerRecord* record, std::int64_t number, const char* what, Also also);
    // A change's own transaction, or a savepoint inside the Transaction open: false (logged) when it cannot begin,
    // the open Transaction having been rolled back by an error. EndChangeLocked commits (or releases) it when
    // `keep` and it ends well, else rolls it back; true when kept.
    bool BeginChangeLocked(const char* what, bool immediate = false);
    bool EndChangeLocked(bool keep);
    // The change could not go: a Transaction open was rolled back with it when SQLite says so.
    void NoteLostLocked();

    mutable std::recursive_mutex mutex_;
    // Transactions open (on the thread holding mutex_), and whether the outer one was rolled back by an error.
    int transactions_ = 0;
    bool lost_ = false;
    // The writer makes a group whole (WriteWholeLocked): its changes take no savepoints, a refused one having the
    // whole group rolled back and made again batch by batch.
    bool whole_ = false;
    // The account last read or written, so that the many reads of one request's player take no query; cleared on
    // every rollback.
    mutable std::optional<PlayerRecord> last_;
    std::optional<std::filesystem::path> file_;
    GroupCommit* commits_ = nullptr;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    std::int64_t nextId_ = FirstAccountId;

    // Held by a Transaction for its life and by each change made at once, so that one thread at a time gathers
    // or makes changes (the writer aside); taken before mutex_.
    mutable std::recursive_mutex changing_;
    // A gathered batch is made whole or not at all and its writes are blind: each row it writes (an account, a
    // machine's state, a named value, a machine's pools) is written once, by the first change writing it, at the
    // last value the batch gave it, which the later changes set here.
    template <class Key, class Row>
    using LastRows = std::map<Key, std::shared_ptr<Row>>;
    // The batch the Transaction open gathers (Queued), under changing_.
    struct Gathered {
        ChangeQueue::Ticket ticket = 0;
        std::uint64_t refusals = 0;
        std::vector<ChangeQueue::Change> changes;
        LastRows<std::int64_t, PlayerRecord> accounts;
        LastRows<std::pair<std::int64_t, int>, slotmaths::SeriesState> series;
        LastRows<std::pair<std::int64_t, std::string>, std::string> values;
        LastRows<int, KeptPools> pools;
    };
    std::optional<Gathered> gathered_;
    // The outer Transaction open, under changing_.
    Transaction* open_ = nullptr;
    // What is kept in memory of the rows (KeptRows), under keptMutex_ (taken after mutex_ when both are).
    mutable std::mutex keptMutex_;
    mutable KeptRows<std::int64_t, PlayerRecord> keptPlayers_;
    mutable KeptRows<std::pair<std::int64_t, int>, slotmaths::SeriesState> keptSeries_;
    mutable KeptRows<std::pair<std::int64_t, std::string>, std::string> keptValues_;
    mutable KeptRows<int, KeptPools> keptPools_;
    // A transaction made at once is open: reads go to the database (what they see may yet be rolled back).
    std::atomic<bool> madeNow_{false};
    int listening_ = 0;
    // Made with the group commit; it goes first (the destructor makes what was queued while the store is whole).
    std::unique_ptr<ChangeQueue> writer_;
};

}  // namespace gameserver
