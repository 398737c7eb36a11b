#pragma once
// The local server's accounts in an SQLite database: in memory, or in the given file (owner-only, write-ahead
// log, one transaction per change) so that a demo can be resumed and an acknowledged change outlives a crash of
// the server. A file holding the JSON state of earlier versions is imported once: the JSON is kept beside it as
// "<file>.json-backup" and the database takes its place. A database whose machine states are kept in columns (by
// earlier versions) has them converted once, when it opens. Safe to use from any thread; calls are serialised.
// With a GroupCommit its commits are synced in groups by it: a change is then durable once the group commit says
// so, not when the call returns. A Transaction makes the changes of one request (and of the stores that share the
// database) one commit.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/gameserver/store/PlayerRecord.h"
#include "tools/gameserver/store/SqliteFile.h"
#include "tools/gameserver/maths/engine/SeriesState.h"

struct sqlite3;
struct sqlite3_stmt;

namespace gameserver {

class GroupCommit;

class PlayerStore {
public:
    static constexpr std::int64_t StartingChips = 2'000'000;
    // The first account id of an empty store.
    static constexpr std::int64_t FirstAccountId = 100001;

    // Opens (or makes) the database; imports a JSON state file in its place. Throws std::runtime_error when the
    // file exists but is neither, or cannot be opened, so that a damaged state is never overwritten.
    // A file store's commits are counted and synced by `commits` when given (it outlives the store).
    explicit PlayerStore(std::optional<std::filesystem::path> file = std::nullopt, GroupCommit* commits = nullptr);
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    struct Issued {
        PlayerRecord record;
        std::string credential;  // handed to the client once; only its hash is stored
    };
    // The account is stored (committed) when this returns. Throws std::runtime_error when it cannot be.
    Issued Create(const std::string& deviceId);

    enum class Check { Accepted, Unknown, Refused };
    Check Verify(const std::string& id, const std::string& credential) const;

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
    class Transaction {
    public:
        explicit Transaction(PlayerStore& store);
        // Rolls back what was not committed.
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Commits the changes; false (logged) when they were not stored, none of them: rolled back now or
        // before. True for an inner one, and when nothing could be begun (the changes were then committed each).
        bool Commit();

    private:
        PlayerStore& store_;
        std::unique_lock<std::recursive_mutex> lock_;
        bool open_ = false;
    };

    // The store's database, lent to a store that keeps its tables in the same file (the rounds, RoundStore): its
    // commits go to this store's log and are synced with it (by the GroupCommit given here), and its calls hold
    // this store's lock, and its changes join this store's Transaction. The borrower goes before this store. None for
    // a store in memory.
    std::optional<SharedDatabase> Shared();

private:
    struct Statements;

    void Open(const std::string& where);
    void ImportJson(const std::filesystem::path& file, const std::string& text);
    bool UpdateLocked(const PlayerRecord& record, std::int64_t number);
    bool SaveValueLocked(std::int64_t number, const std::string& name, const std::string& value);
    // The account and what `also` stores (true when stored) in one transaction; false (logged) when not stored.
    template <class Also>
    bool UpdateTogether(const PlayerRecord& record, const char* what, Also also);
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
    // The account last read or written, so that the many reads of one request's player take no query; cleared on
    // every rollback.
    mutable std::optional<PlayerRecord> last_;
    std::optional<std::filesystem::path> file_;
    GroupCommit* commits_ = nullptr;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    std::int64_t nextId_ = FirstAccountId;
};

}  // namespace gameserver
