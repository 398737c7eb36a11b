/*
 * Keeps the players' accounts, series states, named values and machine pools in one SQLite file,
 * or in memory when no file is given. With a GroupCommit the changes of a queued transaction go to
 * the kept rows at once and are gathered as functions; Commit hands them to the ChangeQueue, for
 * which WriteGroup makes them in the database. Reads then ask the kept rows first and the database
 * second. A change made at once has the queue drained before it, so that it lands after what was
 * queued. changing_ is taken before mutex_, which guards the connection, and keptMutex_ guards the
 * kept rows.
 */
#include "tools/gameserver/store/PlayerStore.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <charconv>
#include <limits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/engine/core/Log.h"
#include "platform/securestore/PrivateFile.h"
#include "tools/gameserver/store/GroupCommit.h"
#include "tools/gameserver/store/PlayerStateImport.h"
#include "tools/gameserver/store/SqliteFile.h"
#include "tools/gameserver/store/SqliteStatement.h"
#include "tools/gameserver/maths/engine/IdText.h"
#include "tools/gameserver/maths/features/StoredSeries.h"

namespace gameserver {

namespace {

// The store's page cache: the accounts and their credential index of about 300,000 players (some 200 bytes
// each) stay in memory, so that a login does not read the file once the store is warm.
constexpr int CacheKilobytes = 64 * 1024;

// What every SQLite database file starts with.
constexpr char SqliteHeader[] = "SQLite format 3";

// Two lower-case digits for each byte, the high half first: 0x0F becomes "0f". A 32-byte digest so
// gives the 64 characters the import asks of a credential hash.
std::string Hex(const unsigned char* data, std::size_t size) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string text(2 * size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        text[2 * i] = hex[data[i] >> 4];
        text[2 * i + 1] = hex[data[i] & 0x0F];
    }
    return text;
}

// Appends to the whole name instead of replacing the extension: "a.db" with "-wal" gives
// "a.db-wal", which is how SQLite names its log.
std::filesystem::path Beside(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// The header is 15 characters and the closing zero, 16 bytes, and sizeof counts them all. A file
// shorter than that fails the read and so is no database.
bool IsDatabase(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[sizeof SqliteHeader] = {};
    in.read(header, sizeof header);
    return in && std::memcmp(header, SqliteHeader, sizeof SqliteHeader) == 0;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read player state " + file.string());
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

constexpr const char* StoreName = "player store";

// The row's last value in a gathered batch (PlayerStore::Gathered): handed back to the batch's first change writing
// the row, which writes it; none for the later ones.
template <class Rows, class Row>
std::shared_ptr<Row> LastOf(Rows& rows, const typename Rows::key_type& key, const Row& row) {
    // When the batch has the row already, the value shared with the earlier change is overwritten,
    // so that change writes the newest value when it runs: three updates of one account in a batch
    // leave one write, that of the third.
    auto [it, first] = rows.try_emplace(key);
    if (!first) {
        *it->second = row;
        return nullptr;
    }
    it->second = std::make_shared<Row>(row);
    return it->second;
}

// The store's statements and schema runs, their errors naming this store.
class Statement : public SqliteStatement {
public:
    Statement(sqlite3* db, const char* sql) : SqliteStatement(db, sql, StoreName) {}
};

void Exec(sqlite3* db, const char* sql) { SqliteStatement::Exec(db, sql, StoreName); }

// Runs a statement that returns no rows; true when it completed.
bool Run(Statement& statement) {
    statement.Use();
    const int rc = statement.Step();
    statement.Done();
    return rc == SQLITE_DONE;
}

// Run at each opening: every statement makes only what is missing. The pairs that are primary keys
// here are the ones the upserts name in their ON CONFLICT clauses, so the two must be changed
// together.
constexpr const char* Schema = R"(
CREATE TABLE IF NOT EXISTS players (
    id INTEGER PRIMARY KEY,
    credential_sha256 TEXT NOT NULL,
    name TEXT NOT NULL,
    device_id TEXT NOT NULL,
    chips INTEGER NOT NULL,
    level INTEGER NOT NULL,
    exp INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS players_by_credential ON players (credential_sha256);
CREATE TABLE IF NOT EXISTS settings (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS series_state (
    player_id INTEGER NOT NULL,
    machine_id INTEGER NOT NULL,
    state TEXT NOT NULL,
    PRIMARY KEY (player_id, machine_id)
);
CREATE TABLE IF NOT EXISTS player_values (
    player_id INTEGER NOT NULL,
    name TEXT NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY (player_id, name)
);
CREATE TABLE IF NOT EXISTS machine_pools (
    machine_id INTEGER PRIMARY KEY,
    after_round INTEGER NOT NULL,
    pools TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS store_orders (
    order_id TEXT PRIMARY KEY,
    player_id INTEGER NOT NULL,
    product_id TEXT NOT NULL,
    coins INTEGER NOT NULL
);
)";

bool HasTable(sqlite3* db, const char* table) {
    Statement has(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?");
    has.Use();
    has.Text(1, table);
    const bool present = has.Step() == SQLITE_ROW && has.IntAt(0) > 0;
    has.Done();
    return present;
}

// Earlier versions kept a player's state on a machine column by column in machine_state (its queued features
// in a column added later). A store that has that table has its rows converted to one value each
// (slotmaths::StoredSeries) when it opens, and the table dropped, in one transaction.
void ConvertColumnStates(sqlite3* db) {
    // The conversion drops the table in the same transaction that fills series_state, so a store
    // is converted once; a conversion cut short leaves the old table whole and is made again at
    // the next opening.
    if (!HasTable(db, "machine_state")) return;
    Statement hasQueue(db, "SELECT count(*) FROM pragma_table_info('machine_state') WHERE name = 'queued_features'");
    hasQueue.Use();
    const bool queued = hasQueue.Step() == SQLITE_ROW && hasQueue.IntAt(0) > 0;
    hasQueue.Done();
    Exec(db, "BEGIN");
    try {
        // A table without the queue column gives a literal 0 in its place, so the positions hold
        // either way: columns 2 to 12 are the eleven numbers, in the order FromColumns is handed
        // them, and 13 is the sticky text.
        Statement rows(db, (std::string("SELECT player_id, machine_id, bet_index, line, bet, free_left, free_done, "
                                        "free_won, feature_mode, respin_left, respin_done, respin_won, ") +
                            (queued ? "queued_features" : "0") + ", sticky FROM machine_state")
                               .c_str());
        Statement save(db, "INSERT OR REPLACE INTO series_state (player_id, machine_id, state) VALUES (?, ?, ?)");
        rows.Use();
        std::size_t converted = 0;
        while (rows.Step() == SQLITE_ROW) {
            std::vector<std::int64_t> numbers;
            for (int column = 2; column <= 12; ++column) numbers.push_back(rows.IntAt(column));
            save.Use();
            save.Int(1, rows.IntAt(0));
            save.Int(2, rows.IntAt(1));
            save.Text(3, slotmaths::StoredSeries::FromColumns(slotmaths::IdText::Join(numbers), rows.TextAt(13)));
            if (save.Step() != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
            save.Done();
            ++converted;
        }
        // The reading ends before the drop: SQLite refuses to drop a table that a statement is
        // still reading.
        rows.Done();
        Exec(db, "DROP TABLE machine_state");
        Exec(db, "COMMIT");
        engine::Debug::Log("gameserver: player store: " + std::to_string(converted) + " machine states converted");
    } catch (const std::runtime_error&) {
        // The result is ignored on purpose of order: the error thrown on is the one that ended the
        // conversion, not one of the rollback.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace

// The statements used again and again, prepared after Schema has run since their texts name its
// tables. They must go before the connection does: sqlite3_close refuses to close while prepared
// statements are left.
struct PlayerStore::Statements {
    explicit Statements(sqlite3* db)
        : insert(db,
                 "INSERT INTO players (id, credential_sha256, name, device_id, chips, level, exp) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
          byId(db, "SELECT credential_sha256, name, device_id, chips, level, exp FROM players WHERE id = ?"),
          update(db, "UPDATE players SET name = ?, device_id = ?, chips = ?, level = ?, exp = ? WHERE id = ?"),
          count(db, "SELECT count(*) FROM players"),
          seriesOf(db, "SELECT state FROM series_state WHERE player_id = ? AND machine_id = ?"),
          // Upserts: a row kept again is changed in place, where a replace would delete it and its key and insert
          // both again.
          saveSeries(db,
                     "INSERT INTO series_state (player_id, machine_id, state) VALUES (?, ?, ?) "
                     "ON CONFLICT (player_id, machine_id) DO UPDATE SET state = excluded.state"),
          valueOf(db, "SELECT value FROM player_values WHERE player_id = ? AND name = ?"),
          saveValue(db,
                    "INSERT INTO player_values (player_id, name, value) VALUES (?, ?, ?) "
                    "ON CONFLICT (player_id, name) DO UPDATE SET value = excluded.value"),
          poolsOf(db, "SELECT after_round, pools FROM machine_pools WHERE machine_id = ?"),
          savePools(db, "INSERT OR REPLACE INTO machine_pools (machine_id, after_round, pools) VALUES (?, ?, ?)"),
          valuesNamed(db, "SELECT player_id, value FROM player_values WHERE name = ?"),
          settingOf(db, "SELECT value FROM settings WHERE name = ?"),
          saveSetting(db, "INSERT OR REPLACE INTO settings (name, value) VALUES (?, ?)"),
          begin(db, "BEGIN"),
          beginImmediate(db, "BEGIN IMMEDIATE"),
          commit(db, "COMMIT"),
          rollback(db, "ROLLBACK"),
          savepoint(db, "SAVEPOINT change"),
          batch(db, "SAVEPOINT batch"),
          releaseBatch(db, "RELEASE batch"),
          rollbackToBatch(db, "ROLLBACK TO batch"),
          release(db, "RELEASE change"),
          rollbackTo(db, "ROLLBACK TO change") {}
    Statement insert;
    Statement byId;
    Statement update;
    Statement count;
    Statement seriesOf;
    Statement saveSeries;
    Statement valueOf;
    Statement saveValue;
    Statement poolsOf;
    Statement savePools;
    Statement valuesNamed;
    Statement settingOf;
    Statement saveSetting;
    Statement begin;
    Statement beginImmediate;
    Statement commit;
    Statement rollback;
    // Two levels of savepoint inside one transaction: "batch" surrounds a queued batch in
    // WriteEachLocked, and "change" a single change within it, or within a transaction made at
    // once.
    Statement savepoint;
    Statement batch;
    Statement releaseBatch;
    Statement rollbackToBatch;
    Statement release;
    Statement rollbackTo;
};

std::string PlayerStore::HashCredential(const std::string& credential) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // Fetched once: EVP_sha256() looks the implementation up again (under the library's lock) at each digest.
    static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    // A failed fetch leaves the static pointer null for the life of the process; EVP_sha256() then
    // serves each call.
    if (EVP_Digest(credential.data(), credential.size(), digest, &size, sha256 != nullptr ? sha256 : EVP_sha256(),
                   nullptr) != 1) {
        throw std::runtime_error("digest failed");
    }
    return Hex(digest, size);
}

// What lies at the path decides: nothing or an empty file becomes a new database, a file with
// SQLite's header is opened, text that opens a JSON object is imported, and anything else throws,
// so that an unknown file is not written over.
PlayerStore::PlayerStore(std::optional<std::filesystem::path> file, GroupCommit* commits)
    : file_(std::move(file)) {
    // Returns before the writer is made: a store in memory makes each change at once, even when it
    // is given a GroupCommit.
    if (!file_) {
        Open(":memory:");
        return;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(*file_, ec)) {
        throw std::runtime_error("player state " + file_->string() +
                                 " is a folder: the state is one file, made where it is missing");
    }
    const bool exists = std::filesystem::exists(*file_, ec);
    if (!exists || std::filesystem::file_size(*file_, ec) == 0 || IsDatabase(*file_)) {
        Open(file_->string());
    } else if (const std::string text = ReadAll(*file_); PlayerStateImport::LooksLikeJson(text)) {
        ImportJson(*file_, text);
    } else {
        throw std::runtime_error("player state " + file_->string() + " is damaged: neither a database nor JSON");
    }
    if (commits) {
        commits_ = commits;
        // The log is watched before the writer exists, so that the first queued commit is counted
        // already.
        commits_->Watch(db_, *file_);
        writer_ = std::make_unique<ChangeQueue>(
            [this](std::vector<ChangeQueue::Batch>& group) { return WriteGroup(group); }, commits_);
        // Rows of a stored batch can be read from the database, so they may leave memory once a
        // table is over its limit; a batch that was not stored lets nothing go here. The second
        // function empties all four tables, after which each row is read from the database again.
        listening_ = writer_->Listen({[this](ChangeQueue::Ticket ticket, bool stored) {
                                          if (!stored) return;
                                          std::lock_guard kept(keptMutex_);
                                          keptPlayers_.Written(ticket);
                                          keptSeries_.Written(ticket);
                                          keptValues_.Written(ticket);
                                          keptPools_.Written(ticket);
                                      },
                                      [this] {
                                          std::lock_guard kept(keptMutex_);
                                          keptPlayers_.Clear();
                                          keptSeries_.Clear();
                                          keptValues_.Clear();
                                          keptPools_.Clear();
                                      }});
    }
}

// Another store gets the connection together with the mutex that guards it. With a queue it also
// gets this store, whose Changing, Gathering, Defer and Settle let its changes join the same
// batches in their order.
std::optional<SharedDatabase> PlayerStore::Shared() {
    if (!file_) return std::nullopt;
    return SharedDatabase{db_, &mutex_, *file_, writer_ ? this : nullptr};
}

// The order matters. The writer goes while the connection and the statements still live, since its
// group function works on them; the log is forgotten before the connection closes, as GroupCommit
// asks; and the statements go before sqlite3_close.
PlayerStore::~PlayerStore() {
    if (writer_) {
        writer_->Unlisten(listening_);
        writer_.reset();
    }
    if (commits_) commits_->Forget(db_);
    statements_.reset();
    sqlite3_close(db_);
}

void PlayerStore::Open(const std::string& where) {
    // ImportJson opens twice on one object, so whatever an earlier opening left goes first. At the
    // first opening db_ is null, and closing a null handle does nothing.
    last_.reset();
    statements_.reset();
    sqlite3_close(db_);
    db_ = nullptr;
    const bool inMemory = where == ":memory:";
    db_ = SqliteFile::Open(where, "player state");
    try {
        // The write-ahead log with NORMAL sync: a committed change is in the log before the call returns, so it
        // outlives a crash or kill of the server; only a power cut may lose the last changes, unless a group
        // commit syncs them before they are acknowledged.
        if (!inMemory) Exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
        // A negative cache_size counts kilobytes instead of pages: -65536 is 64 MB whatever the
        // page size.
        Exec(db_, ("PRAGMA cache_size = -" + std::to_string(CacheKilobytes)).c_str());
        Exec(db_, Schema);
        ConvertColumnStates(db_);
        statements_ = std::make_unique<Statements>(db_);
        // The next id is the largest of the highest id plus one, the stored next_id and
        // FirstAccountId: with ids up to 120 and a next_id of 200 it is 200, unless FirstAccountId
        // is higher. The coalesce calls are needed because SQLite's max of several values is null
        // as soon as one of them is, as on an empty table.
        Statement highest(db_,
                          "SELECT max(coalesce((SELECT max(id) + 1 FROM players), 0), "
                          "coalesce((SELECT value FROM settings WHERE name = 'next_id'), 0))");
        highest.Use();
        if (highest.Step() == SQLITE_ROW) nextId_ = std::max(FirstAccountId, highest.IntAt(0));
    } catch (const std::runtime_error& e) {
        // The connection is closed here because the constructor calls this function, and no
        // destructor runs for an object whose constructor threw. FullDisk is asked before that,
        // while it can still be handed the connection.
        statements_.reset();
        // A store that could not be written on a full disk is whole: said as a full disk, not as damage.
        const auto full = SqliteFile::FullDisk(db_, where, "player state", e.what());
        sqlite3_close(db_);
        db_ = nullptr;
        if (full) throw *full;
        throw std::runtime_error("player state " + where + " is damaged: " + e.what());
    }
}

void PlayerStore::ImportJson(const std::filesystem::path& file, const std::string& text) {
    PlayerStateImport state;
    try {
        state = PlayerStateImport::Read(text);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("player state " + file.string() + " is damaged: " + e.what());
    }
    for (const auto& refusal : state.Refusals) {
        engine::Debug::LogWarning("gameserver: player state import of " + file.string() + ": " + refusal);
    }
    // Built beside the file and renamed over it once complete: the JSON stays in place until then, so an import
    // cut short is simply made again.
    const auto building = Beside(file, ".importing");
    // What an import cut short left goes first, its log and journal included: SQLite could
    // otherwise play an old log or journal into the new database.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(Beside(building, suffix));
    Open(building.string());
    // One transaction for all the players, so that the inserts are not committed one by one.
    Exec(db_, "BEGIN");
    for (const auto& r : state.Players) {
        auto& insert = statements_->insert;
        insert.Use();
        // Never empty here: Read wrote this id from a number that AccountNumber had accepted.
        insert.Int(1, *PlayerStateImport::AccountNumber(r.Id));
        insert.Text(2, r.CredentialHash);
        insert.Text(3, r.Name);
        insert.Text(4, r.DeviceId);
        insert.Int(5, r.Chips);
        insert.Int(6, r.Level);
        insert.Int(7, r.Exp);
        const int rc = insert.Step();
        insert.Done();
        if (rc != SQLITE_DONE) throw std::runtime_error("player state import: " + std::string(sqlite3_errmsg(db_)));
    }
    // Stored as a setting, from which the second Open below takes it when it lies above the
    // highest id: ids of players the import left out are then not issued again, as long as they
    // lie below it.
    if (state.NextId) {
        Statement next(db_, "INSERT OR REPLACE INTO settings (name, value) VALUES ('next_id', ?)");
        next.Use();
        next.Int(1, *state.NextId);
        next.Step();
    }
    Exec(db_, "COMMIT");
    // Closed before the rename: SQLite writes the log back into the database when its last
    // connection closes, so one file holds everything. The backup is written before the rename as
    // well, since the rename replaces the JSON.
    statements_.reset();
    sqlite3_close(db_);
    db_ = nullptr;
    securestore::PrivateFile::Write(Beside(file, ".json-backup"), text);
    std::filesystem::rename(building, file);
    Open(file.string());
    engine::Debug::Log("gameserver: imported " + std::to_string(state.Players.size()) +
                       " players from the JSON state " + file.string() + " (kept as " +
                       Beside(file, ".json-backup").string() + ")");
}

// Makes the account in the database at once, also where other changes are being gathered. The
// credential leaves the store only in the returned Issued; the row holds its hash. Hashing and
// drawing random bytes come before the lock, so that they hold up nobody else.
PlayerStore::Issued PlayerStore::Create(const std::string& deviceId) {
    unsigned char secret[32];
    if (RAND_bytes(secret, sizeof secret) != 1) throw std::runtime_error("no random bytes for a credential");
    Issued issued;
    issued.credential = Hex(secret, sizeof secret);
    // A plain memset could be dropped by the compiler, since the array is not read again.
    OPENSSL_cleanse(secret, sizeof secret);
    issued.record.CredentialHash = HashCredential(issued.credential);
    issued.record.DeviceId = deviceId;
    issued.record.Chips = StartingChips;
    std::lock_guard lock(mutex_);
    const std::int64_t id = nextId_;
    issued.record.Id = std::to_string(id);
    issued.record.Name = "Guest" + issued.record.Id;
    auto& insert = statements_->insert;
    insert.Use();
    insert.Int(1, id);
    insert.Text(2, issued.record.CredentialHash);
    insert.Text(3, issued.record.Name);
    insert.Text(4, issued.record.DeviceId);
    insert.Int(5, issued.record.Chips);
    insert.Int(6, issued.record.Level);
    insert.Int(7, issued.record.Exp);
    const int rc = insert.Step();
    insert.Done();
    if (rc != SQLITE_DONE) throw std::runtime_error("account not stored: " + std::string(sqlite3_errmsg(db_)));
    // Raised only after the insert went through, so a failed one leaves the same id for the next
    // account.
    ++nextId_;
    return issued;
}

// A malformed id or one without an account is Unknown, a wrong credential is Refused. `found` is
// written only for Accepted, so a caller must not read it after another answer.
PlayerStore::Check PlayerStore::Verify(const std::string& id, const std::string& credential,
                                       PlayerRecord* found) const {
    if (!PlayerStateImport::AccountNumber(id)) return Check::Unknown;
    const std::string hash = HashCredential(credential);
    auto record = Find(id);
    if (!record) return Check::Unknown;
    const std::string& stored = record->CredentialHash;
    // CRYPTO_memcmp takes the same time wherever the texts differ, and needs both to have the same
    // length, which is why the sizes are compared first.
    const bool same = stored.size() == hash.size() && CRYPTO_memcmp(stored.data(), hash.data(), hash.size()) == 0;
    // An empty credential is refused even where the stored hash is that of an empty text.
    if (!same || credential.empty()) return Check::Refused;
    if (found != nullptr) *found = std::move(*record);
    return Check::Accepted;
}

std::optional<PlayerRecord> PlayerStore::Find(const std::string& id) const {
    const auto number = PlayerStateImport::AccountNumber(id);
    if (!number) return std::nullopt;
    // In a transaction made at once the database already shows that transaction's changes to its
    // own connection, and the kept rows do not have them.
    if (!writer_ || madeNow_) return FindStored(*number);
    std::uint64_t seen = 0;
    {
        std::lock_guard kept(keptMutex_);
        if (const auto* row = keptPlayers_.Find(*number)) return *row;
        // No lock is held across the query, so rows may change meanwhile. The count taken here
        // lets Read drop the answer if any row was let go since, and a row written since stays,
        // because Read does not replace a row that is there.
        seen = keptPlayers_.Seen();
    }
    auto record = FindStored(*number);
    // Only an account found is kept: one made since (Create) is then read from the database.
    if (record) {
        std::lock_guard kept(keptMutex_);
        keptPlayers_.Read(*number, record, seen);
    }
    return record;
}

std::optional<PlayerRecord> PlayerStore::FindStored(std::int64_t number) const {
    std::string key = std::to_string(number);
    std::lock_guard lock(mutex_);
    // last_ mirrors one row of the database and saves the query when the same account is asked for
    // again. A change that fails or is rolled back must reset it, or it would answer with values
    // that are not stored.
    if (last_ && last_->Id == key) return last_;
    auto& byId = statements_->byId;
    byId.Use();
    byId.Int(1, number);
    std::optional<PlayerRecord> record;
    if (byId.Step() == SQLITE_ROW) {
        record.emplace();
        record->Id = std::move(key);
        record->CredentialHash = byId.TextAt(0);
        record->Name = byId.TextAt(1);
        record->DeviceId = byId.TextAt(2);
        record->Chips = byId.IntAt(3);
        record->Level = static_cast<std::int32_t>(byId.IntAt(4));
        record->Exp = byId.IntAt(5);
    }
    byId.Done();
    if (record) last_ = record;
    return record;
}

// True means stored when the change is made at once, but only gathered inside a queued
// transaction: that the account does not exist, or that the write fails, then shows when the batch
// is made.
bool PlayerStore::Update(const PlayerRecord& record) {
    const auto number = PlayerStateImport::AccountNumber(record.Id);
    if (!number) return false;
    const std::lock_guard changing(changing_);
    if (gathered_) {
        {
            // Written before the batch is even queued, so that the next Find sees the new values
            // while the database still has the old ones.
            std::lock_guard kept(keptMutex_);
            keptPlayers_.Write(*number, record, gathered_->ticket);
        }
        auto account = LastOf(gathered_->accounts, *number, record);
        if (!account) return true;
        gathered_->changes.push_back([this, account, number = *number] {
            std::lock_guard lock(mutex_);
            if (!BeginChangeLocked("account")) return false;
            return EndChangeLocked(UpdateLocked(*account, number));
        });
        return true;
    }
    SettleLocked();
    std::lock_guard lock(mutex_);
    // Outside a transaction the single statement commits by itself and needs no BEGIN. The kept
    // row goes afterwards, as it would still answer with the old values; inside a transaction that
    // is left to the transaction's end.
    if (transactions_ == 0) {
        const bool stored = UpdateLocked(record, *number);
        ForgetRows(*number, {});
        return stored;
    }
    if (!BeginChangeLocked("account")) return false;
    return EndChangeLocked(UpdateLocked(record, *number));
}

bool PlayerStore::UpdateLocked(const PlayerRecord& record, std::int64_t number) {
    // The account kept in memory, when it is this one.
    PlayerRecord* kept = last_ && last_->Id == std::to_string(number) ? &*last_ : nullptr;
    // The account as kept already (a change stored beside it that moves no coins): nothing to write.
    if (kept != nullptr && kept->Name == record.Name && kept->DeviceId == record.DeviceId &&
        kept->Chips == record.Chips && kept->Level == record.Level && kept->Exp == record.Exp)
        return true;
    auto& update = statements_->update;
    update.Use();
    update.TextKept(1, record.Name);
    update.TextKept(2, record.DeviceId);
    update.Int(3, record.Chips);
    update.Int(4, record.Level);
    update.Int(5, record.Exp);
    update.Int(6, number);
    const int rc = update.Step();
    update.Done();
    if (rc != SQLITE_DONE) {
        engine::Debug::LogError("gameserver: player " + record.Id + " not saved: " + sqlite3_errmsg(db_));
        // The failed statement may have ended the whole transaction, and with it earlier changes
        // that last_ shows.
        last_.reset();
        NoteLostLocked();
        return false;
    }
    // An UPDATE that matches no row completes as well. SQLite counts a matched row even when its
    // values stay the same, so 0 means that there is no such account.
    if (sqlite3_changes(db_) == 0) return false;
    if (kept != nullptr) {
        kept->Name = record.Name;
        kept->DeviceId = record.DeviceId;
        kept->Chips = record.Chips;
        kept->Level = record.Level;
        kept->Exp = record.Exp;
    }
    return true;
}

// On some errors, a full disk among them, SQLite rolls back the whole transaction by itself and is
// in autocommit mode again. Later changes would then be committed one by one without the lost
// ones, so lost_ has them refused. Outside a transaction autocommit is the normal state, hence the
// test of transactions_.
void PlayerStore::NoteLostLocked() {
    if (transactions_ > 0 && sqlite3_get_autocommit(db_)) lost_ = true;
}

// Opens what one change runs in: nothing of its own while WriteWholeLocked is at work, a savepoint
// inside a transaction, and otherwise a transaction, which `immediate` has take SQLite's write
// lock at its start instead of at its first write. After true, EndChangeLocked must follow.
bool PlayerStore::BeginChangeLocked(const char* what, bool immediate) {
    if (whole_) return true;
    if (transactions_ > 0) {
        NoteLostLocked();
        if (lost_) {
            engine::Debug::LogError(std::string("gameserver: player store: ") + what +
                                    " refused: an error rolled back the transaction it was to join");
            return false;
        }
        if (Run(statements_->savepoint)) return true;
    } else if (Run(immediate ? statements_->beginImmediate : statements_->begin)) {
        return true;
    }
    engine::Debug::LogError(std::string("gameserver: player store: ") + what + " not begun: " + sqlite3_errmsg(db_));
    return false;
}

// Closes what BeginChangeLocked opened and answers whether the change stands: false when `keep` is
// false and also when the release or commit itself failed, both with the change undone. Under
// whole_ it only passes the answer on, and WriteWholeLocked undoes the group.
bool PlayerStore::EndChangeLocked(bool keep) {
    if (whole_) return keep;
    const bool inner = transactions_ > 0;
    if (keep && Run(inner ? statements_->release : statements_->commit)) return true;
    if (keep)
        engine::Debug::LogError(std::string("gameserver: player store: change not stored: ") + sqlite3_errmsg(db_));
    // May show what is about to be undone. For an inner change two statements follow, since
    // ROLLBACK TO undoes the changes but leaves the savepoint open, and RELEASE then removes it.
    last_.reset();
    if (inner) {
        // Only the change goes, unless the error took the whole transaction (then there is no savepoint left).
        if (Run(statements_->rollbackTo)) Run(statements_->release);
        NoteLostLocked();
    } else {
        Run(statements_->rollback);
    }
    return false;
}

PlayerStore::Transaction::Transaction(PlayerStore& store, Mode mode) : store_(store), changing_(store.changing_) {
    // An inner transaction stays passive: its open_ remains false, its changes join the outer one,
    // its Commit answers true, and the outer Commit decides what is stored.
    if (store_.open_ != nullptr) return;
    store_.open_ = this;
    open_ = true;
    if (mode == Mode::Queued && store_.writer_) {
        // Read before anything else of the batch and handed to Queue at Commit, so that a batch
        // refused in between can be noticed: this one may have read kept rows which that one
        // wrote.
        const std::uint64_t refusals = store_.writer_->Refusals();
        store_.gathered_.emplace(PlayerStore::Gathered{});
        store_.gathered_->ticket = store_.writer_->Open();
        store_.gathered_->refusals = refusals;
        return;
    }
    // Made at once: the queued changes are made first.
    if (store_.writer_) store_.writer_->Drain();
    Begin();
}

void PlayerStore::Transaction::Begin() {
    // Held beyond this function, for as long as the transaction lasts: it runs on the store's one
    // connection, and a statement of another thread would otherwise fall inside it.
    lock_ = std::unique_lock(store_.mutex_);
    // Its reads see its changes in the database until it ends, and what was kept is read afresh after.
    store_.madeNow_ = true;
    store_.ForgetKeptLocked();
    if (!Run(store_.statements_->begin)) {
        engine::Debug::LogError(std::string("gameserver: player store: transaction not begun (its changes are "
                                            "committed each): ") +
                                sqlite3_errmsg(store_.db_));
        return;
    }
    // Set only once BEGIN went through. While it is 0 each change opens and commits a transaction
    // of its own, and Commit finds nothing left to do.
    store_.transactions_ = 1;
    store_.lost_ = false;
}

PlayerStore::Transaction::~Transaction() {
    // After a Commit, whether it succeeded or not, and for an inner transaction there is nothing
    // to undo.
    if (!open_) return;
    store_.open_ = nullptr;
    if (store_.gathered_) {
        // What was gathered goes unmade, and with it what was kept of it (once the queued batches are made).
        store_.gathered_.reset();
        // Drained before the kept rows go: until an earlier batch is in the database, they are the
        // one place its values can be read from, and a read would find older ones.
        store_.writer_->Drain();
        store_.ForgetKeptLocked();
        return;
    }
    store_.madeNow_ = false;
    store_.ForgetKeptLocked();
    if (store_.transactions_ == 0) return;
    store_.transactions_ = 0;
    store_.last_.reset();
    // Where SQLite rolled back by itself no transaction is left, and a ROLLBACK would only fail.
    if (!sqlite3_get_autocommit(store_.db_)) Run(store_.statements_->rollback);
}

bool PlayerStore::Transaction::Commit() {
    if (!open_) return true;
    // Cleared before anything can fail, so the destructor does nothing afterwards: the failing
    // paths below clean up themselves.
    open_ = false;
    store_.open_ = nullptr;
    if (store_.gathered_) {
        auto gathered = std::move(*store_.gathered_);
        store_.gathered_.reset();
        if (gathered.changes.empty()) return true;
        // True from here says that the batch is queued, not that it is stored; queued_ keeps the
        // ticket by which its fate can be followed.
        if (store_.writer_->Queue({gathered.ticket, std::move(gathered.changes)}, gathered.refusals)) {
            queued_ = gathered.ticket;
            return true;
        }
        engine::Debug::LogError(
            "gameserver: player store: changes refused: a batch queued before them was not "
            "stored");
        store_.writer_->Drain();
        store_.ForgetKeptLocked();
        return false;
    }
    // What a transaction made at once read and wrote is read from the database again.
    store_.madeNow_ = false;
    store_.ForgetKeptLocked();
    if (store_.transactions_ == 0) return true;
    store_.transactions_ = 0;
    // lost_ may be set while the transaction is still open, as when SettleLocked could not make a
    // gathered change; it is then rolled back here. With autocommit on, SQLite has done that
    // already.
    if (store_.lost_ || sqlite3_get_autocommit(store_.db_)) {
        engine::Debug::LogError(
            "gameserver: player store: an error rolled back the transaction; none of its "
            "changes is stored");
        store_.last_.reset();
        if (!sqlite3_get_autocommit(store_.db_)) Run(store_.statements_->rollback);
        return false;
    }
    if (Run(store_.statements_->commit)) return true;
    engine::Debug::LogError(std::string("gameserver: player store: transaction not stored: ") +
                            sqlite3_errmsg(store_.db_));
    store_.last_.reset();
    Run(store_.statements_->rollback);
    return false;
}

// 0 stands for nothing gathered: an inner transaction, one made at once, one that has ended, or a
// batch that has no change yet.
ChangeQueue::Ticket PlayerStore::Transaction::Gathered() const {
    return open_ && store_.gathered_ && !store_.gathered_->changes.empty() ? store_.gathered_->ticket : 0;
}

SharedChanges::Hold PlayerStore::Changing() { return Hold(changing_); }

std::uint64_t PlayerStore::Gathering() { return gathered_ ? gathered_->ticket : 0; }

// To be called only while a batch is being gathered, with changing_ held. The change takes its
// place among the store's own, in the order they were added, and may be run more than once
// (WriteGroup).
void PlayerStore::Defer(std::function<bool()> change) { gathered_->changes.push_back(std::move(change)); }

// The caller keeps the returned hold while it works on the database, so that no other thread
// gathers or queues a change between the drain and that work.
SharedChanges::Hold PlayerStore::Settle() {
    Hold hold(changing_);
    SettleLocked();
    return hold;
}

void PlayerStore::SettleLocked() {
    if (!writer_) return;
    if (!gathered_) {
        // Inside a transaction made at once the queue was drained as it began, and nothing was queued since.
        if (open_ == nullptr) writer_->Drain();
        return;
    }
    // The batch gathered so far turns to a transaction made now, its changes made first, in their order.
    auto gathered = std::move(*gathered_);
    // Emptied first, so that whatever follows in this transaction, its Commit included, takes the
    // path of one made at once.
    gathered_.reset();
    // Drained before Begin takes mutex_: the writer needs that mutex in WriteGroup, so waiting for
    // it with the mutex held would not end.
    writer_->Drain();
    open_->Begin();
    for (auto& change : gathered.changes) {
        if (change()) continue;
        // Its handler was told it would be made: the whole transaction is refused at Commit.
        std::lock_guard lock(mutex_);
        if (transactions_ > 0) lost_ = true;
        break;
    }
}

void PlayerStore::ForgetKeptLocked() {
    if (writer_) writer_->Forget();
}

// For a change made outside a transaction: drops the kept rows it touched, so that the next read
// takes them from the database. Forget also moves the count that Seen gives, so a read under way
// does not put the old row back.
void PlayerStore::ForgetRows(std::int64_t number, const std::string& value, std::optional<int> machineId, bool pools) {
    if (!writer_) return;
    std::lock_guard kept(keptMutex_);
    keptPlayers_.Forget(number);
    if (!value.empty()) keptValues_.Forget({number, value});
    if (machineId) keptSeries_.Forget({number, *machineId});
    if (machineId && pools) keptPools_.Forget(*machineId);
}

// Makes the queued batches in their order and returns how many of them, counted from the first,
// are stored. The group is tried as one transaction without savepoints, which takes the fewest
// statements, and made again batch by batch only if that fails. A gathered change can therefore
// run twice and must not use up what it captured.
std::size_t PlayerStore::WriteGroup(std::vector<ChangeQueue::Batch>& group) {
    // The gathered changes lock mutex_ again on this thread, so it has to be a mutex that its
    // owner may take more than once.
    std::lock_guard lock(mutex_);
    if (WriteWholeLocked(group)) return group.size();
    return WriteEachLocked(group);
}

bool PlayerStore::WriteWholeLocked(std::vector<ChangeQueue::Batch>& group) {
    if (!Run(statements_->begin)) return false;
    transactions_ = 1;
    lost_ = false;
    // Makes BeginChangeLocked and EndChangeLocked open and undo nothing. A change that failed may
    // so leave half its writes in the transaction, which is why the first failure ends both loops
    // and the whole group is rolled back.
    whole_ = true;
    bool kept = true;
    for (auto& batch : group) {
        for (auto& change : batch.changes) {
            kept = change();
            if (!kept) break;
        }
        if (!kept) break;
    }
    // Comes before transactions_ is cleared, since it looks for a lost transaction only while that
    // is above 0.
    NoteLostLocked();
    whole_ = false;
    transactions_ = 0;
    if (kept && !lost_ && !sqlite3_get_autocommit(db_) && Run(statements_->commit)) return true;
    // Made again batch by batch, each in a savepoint, to find the one refused.
    last_.reset();
    if (!sqlite3_get_autocommit(db_)) Run(statements_->rollback);
    return false;
}

// Stops at the first batch that cannot be made: of three batches whose second fails, the first is
// committed, 1 is returned, and the third is not tried, as it may build on rows the second wrote.
std::size_t PlayerStore::WriteEachLocked(std::vector<ChangeQueue::Batch>& group) {
    if (!Run(statements_->begin)) {
        engine::Debug::LogError(std::string("gameserver: player store: queued changes not begun: ") +
                                sqlite3_errmsg(db_));
        return 0;
    }
    transactions_ = 1;
    lost_ = false;
    std::size_t stored = 0;
    for (auto& batch : group) {
        if (!Run(statements_->batch)) break;
        bool kept = true;
        for (auto& change : batch.changes) {
            kept = change();
            if (!kept) break;
        }
        NoteLostLocked();
        // The savepoint went with the transaction, so there is nothing to roll back to, and the
        // batches made before are gone too.
        if (lost_) break;
        if (kept && Run(statements_->releaseBatch)) {
            ++stored;
            continue;
        }
        // Only this batch goes; the ones before it are committed.
        if (Run(statements_->rollbackToBatch)) Run(statements_->releaseBatch);
        break;
    }
    transactions_ = 0;
    NoteLostLocked();
    if (lost_ || sqlite3_get_autocommit(db_)) {
        engine::Debug::LogError(
            "gameserver: player store: an error rolled back the queued changes; none of them "
            "is stored");
        last_.reset();
        if (!sqlite3_get_autocommit(db_)) Run(statements_->rollback);
        return 0;
    }
    // An undone batch may have left its values in last_.
    if (stored < group.size()) last_.reset();
    if (!Run(statements_->commit)) {
        engine::Debug::LogError(std::string("gameserver: player store: queued changes not stored: ") +
                                sqlite3_errmsg(db_));
        last_.reset();
        Run(statements_->rollback);
        // The batches counted in `stored` were only in the transaction that has just been rolled
        // back.
        return 0;
    }
    return stored;
}

std::optional<slotmaths::SeriesState> PlayerStore::FindSeries(const std::string& id, int machineId) const {
    const auto number = PlayerStateImport::AccountNumber(id);
    if (!number) return std::nullopt;
    bool damaged = false;
    if (!writer_ || madeNow_) return FindSeriesStored(*number, machineId, damaged);
    std::uint64_t seen = 0;
    {
        std::lock_guard kept(keptMutex_);
        if (const auto* row = keptSeries_.Find({*number, machineId})) return *row;
        seen = keptSeries_.Seen();
    }
    auto state = FindSeriesStored(*number, machineId, damaged);
    // A damaged state reads as none but is not kept as none, so the next read looks at the row
    // again. That a player has no state on the machine is kept and saves the next query.
    if (!damaged) {
        std::lock_guard kept(keptMutex_);
        keptSeries_.Read({*number, machineId}, state, seen);
    }
    return state;
}

std::optional<slotmaths::SeriesState> PlayerStore::FindSeriesStored(std::int64_t number, int machineId,
                                                                    bool& damaged) const {
    std::lock_guard lock(mutex_);
    auto& select = statements_->seriesOf;
    select.Use();
    select.Int(1, number);
    select.Int(2, machineId);
    std::optional<slotmaths::SeriesState> state;
    if (select.Step() == SQLITE_ROW) {
        state = slotmaths::StoredSeries::Read(select.TextAt(0));
        if (!state) {
            damaged = true;
            engine::Debug::LogError("gameserver: player " + std::to_string(number) + " machine " +
                                    std::to_string(machineId) + " has a damaged state; it is not read");
        }
    }
    select.Done();
    return state;
}

// Makes the account's write and a second one, `also`, into one change: both stand or neither does.
// A null record leaves the account alone. `also` is not run when the account could not be updated,
// which includes an account that does not exist.
template <class Also>
bool PlayerStore::UpdateTogether(const PlayerRecord* record, std::int64_t number, const char* what, Also also) {
    std::lock_guard lock(mutex_);
    if (!BeginChangeLocked(what)) return false;
    bool stored = record == nullptr || UpdateLocked(*record, number);
    if (stored) {
        stored = also();
        if (!stored) {
            engine::Debug::LogError("gameserver: player " + std::to_string(number) + " " + what +
                                    " not saved: " + sqlite3_errmsg(db_));
        }
    }
    return EndChangeLocked(stored);
}

bool PlayerStore::SaveValueLocked(std::int64_t number, const std::string& name, const std::string& value) {
    auto& save = statements_->saveValue;
    save.Use();
    save.Int(1, number);
    save.TextKept(2, name);
    save.TextKept(3, value);
    const bool saved = save.Step() == SQLITE_DONE;
    save.Done();
    return saved;
}

// Stores what one request changed together. A roundId of 0 or less writes no settled round, and
// null pools leave the machine's stored pools as they are.
bool PlayerStore::UpdateWithSeries(const PlayerRecord& record, int machineId, const slotmaths::SeriesState& state,
                                   std::int64_t roundId, const KeptPools* pools) {
    const auto number = PlayerStateImport::AccountNumber(record.Id);
    if (!number) return false;
    const std::lock_guard changing(changing_);
    if (gathered_) {
        {
            std::lock_guard kept(keptMutex_);
            const auto ticket = gathered_->ticket;
            keptPlayers_.Write(*number, record, ticket);
            keptSeries_.Write({*number, machineId}, state, ticket);
            if (roundId > 0) keptValues_.Write({*number, SettledRoundName}, std::to_string(roundId), ticket);
            if (pools) keptPools_.Write(machineId, *pools, ticket);
        }
        auto& batch = *gathered_;
        // Each row is looked up by itself. If an earlier change of the batch writes this account
        // but not this machine's state, `account` comes back null and the new change writes only
        // the state; the account's newest values go with the earlier change. The split does not
        // show outside, because a batch is stored whole or not at all.
        auto account = LastOf(batch.accounts, *number, record);
        auto series = LastOf(batch.series, {*number, machineId}, state);
        auto settled = roundId > 0 ? LastOf(batch.values, {*number, SettledRoundName}, std::to_string(roundId))
                                   : nullptr;
        auto paid = pools ? LastOf(batch.pools, machineId, *pools) : nullptr;
        if (!account && !series && !settled && !paid) return true;
        batch.changes.push_back([this, number = *number, machineId, account, series, settled, paid] {
            return UpdateWithSeriesNow(account.get(), number, machineId, series.get(), settled.get(), paid.get());
        });
        return true;
    }
    SettleLocked();
    // Kept in a local because the call below takes a pointer to the text.
    const auto settled = roundId > 0 ? std::optional(std::to_string(roundId)) : std::nullopt;
    const bool stored =
        UpdateWithSeriesNow(&record, *number, machineId, &state, settled ? &*settled : nullptr, pools);
    // Inside a transaction this is left to its end, which drops all kept rows, and its reads do
    // not ask them meanwhile.
    if (open_ == nullptr) ForgetRows(*number, roundId > 0 ? SettledRoundName : "", machineId, pools != nullptr);
    return stored;
}

// Null parts are skipped: an earlier change of the batch writes them, or there are none. The
// settled round goes into the same change as the account, so that SettledRounds does not name a
// round whose coins were not stored. The first part that fails keeps the later ones from being
// written, and UpdateTogether undoes the rest.
bool PlayerStore::UpdateWithSeriesNow(const PlayerRecord* record, std::int64_t number, int machineId,
                                      const slotmaths::SeriesState* state, const std::string* settled,
                                      const KeptPools* pools) {
    return UpdateTogether(record, number, "machine state", [&] {
        bool saved = true;
        if (state) {
            auto& save = statements_->saveSeries;
            save.Use();
            save.Int(1, number);
            save.Int(2, machineId);
            const std::string written = slotmaths::StoredSeries::Write(*state);
            save.TextKept(3, written);
            saved = save.Step() == SQLITE_DONE;
            save.Done();
        }
        if (saved && pools) {
            auto& keep = statements_->savePools;
            keep.Use();
            keep.Int(1, machineId);
            keep.Int(2, pools->AfterRound);
            const std::string values = slotmaths::IdText::Join(pools->Values);
            keep.TextKept(3, values);
            saved = keep.Step() == SQLITE_DONE;
            keep.Done();
        }
        return saved && (settled == nullptr || SaveValueLocked(number, SettledRoundName, *settled));
    });
}

std::optional<PlayerStore::KeptPools> PlayerStore::FindPools(int machineId) const {
    bool damaged = false;
    // The same steps as in Find, but a machine without stored pools is kept as such too.
    if (!writer_ || madeNow_) return FindPoolsStored(machineId, damaged);
    std::uint64_t seen = 0;
    {
        std::lock_guard kept(keptMutex_);
        if (const auto* row = keptPools_.Find(machineId)) return *row;
        seen = keptPools_.Seen();
    }
    auto pools = FindPoolsStored(machineId, damaged);
    if (!damaged) {
        std::lock_guard kept(keptMutex_);
        keptPools_.Read(machineId, pools, seen);
    }
    return pools;
}

std::optional<PlayerStore::KeptPools> PlayerStore::FindPoolsStored(int machineId, bool& damaged) const {
    std::lock_guard lock(mutex_);
    auto& select = statements_->poolsOf;
    select.Use();
    select.Int(1, machineId);
    std::optional<KeptPools> kept;
    if (select.Step() == SQLITE_ROW) {
        // The round and the values are taken together or not at all: a text that does not split
        // into numbers gives the caller no pools, as if none were stored, and `damaged` tells
        // FindPools not to keep that answer.
        const auto values = slotmaths::IdText::Split<std::int64_t>(select.TextAt(1));
        if (values) {
            kept = KeptPools{select.IntAt(0), *values};
        } else {
            damaged = true;
            engine::Debug::LogError("gameserver: the pools machine " + std::to_string(machineId) +
                                    " kept with a feature's pay do not read; they are not taken up");
        }
    }
    select.Done();
    return kept;
}

std::vector<std::pair<std::string, std::int64_t>> PlayerStore::SettledRounds() const {
    std::vector<std::pair<std::string, std::int64_t>> settled;
    for (const auto& [player, value] : ValuesNamed(SettledRoundName)) {
        std::int64_t round = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), round);
        // The whole text must be the number: "15x" is read as 15 without an error, but `end` stops
        // short of the text's end.
        if (ec != std::errc() || end != value.data() + value.size()) {
            engine::Debug::LogError("gameserver: player " + player +
                                    " has a damaged settled round; its rounds are kept as they are");
            // The largest number there is stands in for the unreadable one, so that no round of
            // this player lies after it.
            settled.emplace_back(player, std::numeric_limits<std::int64_t>::max());
            continue;
        }
        settled.emplace_back(player, round);
    }
    return settled;
}

std::vector<std::pair<std::string, std::string>> PlayerStore::ValuesNamed(const std::string& name) const {
    // Every player's: the queued values are made first.
    const auto settled = const_cast<PlayerStore*>(this)->Settle();
    std::lock_guard lock(mutex_);
    auto& select = statements_->valuesNamed;
    select.Use();
    select.Text(1, name);
    std::vector<std::pair<std::string, std::string>> values;
    while (select.Step() == SQLITE_ROW) values.emplace_back(std::to_string(select.IntAt(0)), select.TextAt(1));
    select.Done();
    return values;
}

std::optional<std::int64_t> PlayerStore::FindSetting(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto& select = statements_->settingOf;
    select.Use();
    select.Text(1, name);
    std::optional<std::int64_t> value;
    if (select.Step() == SQLITE_ROW) value = select.IntAt(0);
    select.Done();
    return value;
}

// Settings are not gathered: a batch under way is first turned into a transaction made at once.
// FindSetting can therefore ask the database alone.
bool PlayerStore::SaveSetting(const std::string& name, std::int64_t value) {
    const std::lock_guard changing(changing_);
    SettleLocked();
    std::lock_guard lock(mutex_);
    // Only inside a transaction does the setting need a savepoint; outside, the one statement
    // commits by itself.
    if (transactions_ > 0 && !BeginChangeLocked("setting")) return false;
    auto& save = statements_->saveSetting;
    save.Use();
    save.Text(1, name);
    save.Int(2, value);
    const bool saved = save.Step() == SQLITE_DONE;
    save.Done();
    if (!saved) engine::Debug::LogError("gameserver: player store: setting " + name + " not stored: " + sqlite3_errmsg(db_));
    return transactions_ > 0 ? EndChangeLocked(saved) : saved;
}

std::optional<std::string> PlayerStore::FindValue(const std::string& id, const std::string& name) const {
    const auto number = PlayerStateImport::AccountNumber(id);
    if (!number) return std::nullopt;
    if (!writer_ || madeNow_) return FindValueStored(*number, name);
    std::uint64_t seen = 0;
    {
        std::lock_guard kept(keptMutex_);
        // A kept row that is empty answers too: it is then known without a query that the player
        // has no such value.
        if (const auto* row = keptValues_.Find({*number, name})) return *row;
        seen = keptValues_.Seen();
    }
    auto value = FindValueStored(*number, name);
    std::lock_guard kept(keptMutex_);
    keptValues_.Read({*number, name}, value, seen);
    return value;
}

std::optional<std::string> PlayerStore::FindValueStored(std::int64_t number, const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto& select = statements_->valueOf;
    select.Use();
    select.Int(1, number);
    select.Text(2, name);
    std::optional<std::string> value;
    if (select.Step() == SQLITE_ROW) value = select.TextAt(0);
    select.Done();
    return value;
}

bool PlayerStore::UpdateWithValue(const PlayerRecord& record, const std::string& name, const std::string& value) {
    const auto number = PlayerStateImport::AccountNumber(record.Id);
    return number && UpdateValue(&record, *number, name, value);
}

bool PlayerStore::SaveValue(const std::string& id, const std::string& name, const std::string& value) {
    const auto number = PlayerStateImport::AccountNumber(id);
    return number && UpdateValue(nullptr, *number, name, value);
}

// Serves UpdateWithValue and SaveValue, which passes a null record so that only the value is
// written.
bool PlayerStore::UpdateValue(const PlayerRecord* record, std::int64_t number, const std::string& name,
                              const std::string& value) {
    const std::lock_guard changing(changing_);
    if (gathered_) {
        {
            std::lock_guard kept(keptMutex_);
            if (record) keptPlayers_.Write(number, *record, gathered_->ticket);
            keptValues_.Write({number, name}, value, gathered_->ticket);
        }
        auto account = record ? LastOf(gathered_->accounts, number, *record) : nullptr;
        auto last = LastOf(gathered_->values, {number, name}, value);
        // Earlier changes of the batch already write both rows and now carry the new values, so no
        // change is added.
        if (!account && !last) return true;
        gathered_->changes.push_back([this, number, name, account, last] {
            return UpdateWithValueNow(account.get(), number, name, last.get());
        });
        return true;
    }
    SettleLocked();
    const bool stored = UpdateWithValueNow(record, number, name, &value);
    if (open_ == nullptr) ForgetRows(number, name);
    return stored;
}

// A null value means that an earlier change of the same batch writes it; what is left is the
// account.
bool PlayerStore::UpdateWithValueNow(const PlayerRecord* record, std::int64_t number, const std::string& name,
                                     const std::string* value) {
    return UpdateTogether(record, number, name.c_str(),
                          [&] { return value == nullptr || SaveValueLocked(number, name, *value); });
}

// Needs no drain: Create inserts accounts into the database at once, and the changes this store
// queues only alter accounts that exist.
std::size_t PlayerStore::Count() const {
    std::lock_guard lock(mutex_);
    auto& count = statements_->count;
    count.Use();
    const std::size_t n = count.Step() == SQLITE_ROW ? static_cast<std::size_t>(count.IntAt(0)) : 0;
    count.Done();
    return n;
}

}  // namespace gameserver
