/*
 * Keeps played rounds in one SQLite table, one row per round, with the lists and series states
 * packed into text columns. Opening creates the table, converts a store of the column layout if it
 * finds one, and only then prepares the statements that the methods reuse. Append writes a record
 * and hands back its id; Find and Rounds turn rows back into records through RowOf, which rejects
 * a row whose text does not read. The methods share one connection and its prepared statements, so
 * each of them holds the mutex from binding to the last result it reads.
 */
#include "tools/gameserver/RoundStore.h"

#include <sqlite3.h>

#include <stdexcept>

#include "platform/engine/core/Log.h"
#include "tools/gameserver/SqliteFile.h"
#include "tools/gameserver/SqliteStatement.h"
#include "tools/gameserver/maths/IdText.h"
#include "tools/gameserver/maths/StoredSeries.h"

namespace gameserver {

namespace {

constexpr const char* StoreName = "round store";

// Runs on every opening, so both statements must do nothing when their object exists.
// AUTOINCREMENT keeps the id of a removed round from being given again, which matters because ids
// serve as the order of rounds and as the bound in RemoveUnsettled. The index ends in id, so a
// player's rounds on one machine come out in id order without a sort.
constexpr const char* Schema = R"(
CREATE TABLE IF NOT EXISTS rounds (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id TEXT NOT NULL,
    machine_id INTEGER NOT NULL,
    bet INTEGER NOT NULL,
    seed INTEGER NOT NULL,
    draws INTEGER NOT NULL,
    forced TEXT NOT NULL,
    state_before TEXT NOT NULL,
    balance_before INTEGER NOT NULL,
    played INTEGER NOT NULL,
    reels INTEGER NOT NULL,
    rows INTEGER NOT NULL,
    grid TEXT NOT NULL,
    stops TEXT NOT NULL,
    pays TEXT NOT NULL,
    multiplier INTEGER NOT NULL,
    win INTEGER NOT NULL,
    scatter_win INTEGER NOT NULL,
    bonus INTEGER NOT NULL,
    free_spins INTEGER NOT NULL,
    re_spins INTEGER NOT NULL,
    state_after TEXT NOT NULL,
    balance_after INTEGER NOT NULL,
    reply BLOB NOT NULL
);
CREATE INDEX IF NOT EXISTS rounds_by_player ON rounds (player_id, machine_id, id);
)";

// The order is a contract with RowOf, which reads by position from 0. As id comes first, column n
// here is also parameter n of the insert in Append: bet is column 3 and parameter 3. A new column
// has to be added in all of these places alike.
constexpr const char* Columns =
    "id, player_id, machine_id, bet, seed, draws, forced, state_before, balance_before, played, reels, rows, grid, "
    "stops, pays, multiplier, win, scatter_win, bonus, free_spins, re_spins, state_after, balance_after, reply";

std::string Select(const char* where) { return std::string("SELECT ") + Columns + " FROM rounds " + where; }

constexpr std::size_t PayFields = 5;

// Leaves the state as it was when the text does not read.
bool ReadSeries(const std::string& text, slotmaths::SeriesState& state) {
    auto read = slotmaths::StoredSeries::Read(text);
    if (read) state = std::move(*read);
    return read.has_value();
}

// Flattens the pays into one number list, five numbers each, in the order ReadPays expects. Pays
// {3, 4, 20, 1, 500} and {7, 3, 5, 0, 100} become ten numbers, which ReadPays cuts back into two.
std::string PayText(const std::vector<RoundRecord::Pay>& pays) {
    std::vector<std::int64_t> numbers;
    for (const auto& p : pays) numbers.insert(numbers.end(), {p.Symbol, p.Count, p.Units, p.Index, p.Amount});
    return slotmaths::IdText::Join(numbers);
}

// Appends to the list, so the caller passes an empty one. The count is checked before the loop,
// which therefore never reads past the end: 7 numbers leave a remainder of 2 and the text is
// refused with no pay added.
bool ReadPays(const std::string& text, std::vector<RoundRecord::Pay>& pays) {
    const auto n = slotmaths::IdText::Split<std::int64_t>(text);
    if (!n || n->size() % PayFields != 0) return false;
    for (std::size_t i = 0; i < n->size(); i += PayFields) {
        pays.push_back({static_cast<std::int32_t>((*n)[i]), static_cast<std::int32_t>((*n)[i + 1]),
                        static_cast<std::int32_t>((*n)[i + 2]), static_cast<std::int32_t>((*n)[i + 3]), (*n)[i + 4]});
    }
    return true;
}

bool ReadList(const std::string& text, std::vector<std::int32_t>& list) {
    auto ids = slotmaths::IdText::Split(text);
    if (ids) list = std::move(*ids);
    return ids.has_value();
}

// The round of the statement's current row; none (logged) when one of its lists does not read.
std::optional<RoundRecord> RowOf(SqliteStatement& row) {
    RoundRecord r;
    r.Id = row.IntAt(0);
    r.PlayerId = row.TextAt(1);
    r.MachineId = static_cast<std::int32_t>(row.IntAt(2));
    r.Bet = row.IntAt(3);
    // Seed and draws are unsigned 64-bit while SQLite integers are signed, so Append casts one way
    // and this casts back. A seed of 2^64 - 1 is stored as -1 and returns unchanged; only the
    // number seen in the database looks different.
    r.Seed = static_cast<std::uint64_t>(row.IntAt(4));
    r.Draws = static_cast<std::uint64_t>(row.IntAt(5));
    r.BalanceBefore = row.IntAt(8);
    r.Played = static_cast<std::int32_t>(row.IntAt(9));
    r.Reels = static_cast<std::int32_t>(row.IntAt(10));
    r.Rows = static_cast<std::int32_t>(row.IntAt(11));
    r.Multiplier = row.IntAt(15);
    r.Win = row.IntAt(16);
    r.ScatterWin = row.IntAt(17);
    r.Bonus = row.IntAt(18);
    r.FreeSpins = static_cast<std::int32_t>(row.IntAt(19));
    r.ReSpins = static_cast<std::int32_t>(row.IntAt(20));
    r.BalanceAfter = row.IntAt(22);
    r.Reply = row.BlobAt(23);
    // Stops at the first text that does not read. The half-filled record is local and is dropped,
    // so a caller gets a complete round or none.
    const bool read = ReadList(row.TextAt(6), r.Forced) && ReadSeries(row.TextAt(7), r.Before) &&
                      ReadList(row.TextAt(12), r.Grid) && ReadList(row.TextAt(13), r.Stops) &&
                      ReadPays(row.TextAt(14), r.Pays) && ReadSeries(row.TextAt(21), r.After);
    if (!read) {
        engine::Debug::LogError("gameserver: round " + std::to_string(r.Id) + " is damaged; it is not read");
        return std::nullopt;
    }
    return r;
}

// Earlier versions kept a round's states in two columns each (its numbers, its sticky cells). A store that has
// them has its rounds table rebuilt with one value per state (slotmaths::StoredSeries) when it opens, in one
// transaction; the rounds keep their ids, and the ids to come continue after the last one given.
void ConvertColumnStates(sqlite3* db) {
    // The presence of one old column tells the layouts apart. A new store, whose table the schema
    // has just created, lacks it and returns here.
    SqliteStatement old(db, "SELECT count(*) FROM pragma_table_info('rounds') WHERE name = 'sticky_before'", StoreName);
    old.Use();
    const bool inColumns = old.Step() == SQLITE_ROW && old.IntAt(0) > 0;
    old.Done();
    if (!inColumns) return;
    SqliteStatement::Exec(db, "BEGIN", StoreName);
    try {
        // The index goes first because its name is unique in the whole database and it would
        // follow the renamed table: the schema's CREATE INDEX IF NOT EXISTS would then find the
        // name taken and leave the new table without it.
        SqliteStatement::Exec(
            db, "DROP INDEX IF EXISTS rounds_by_player; ALTER TABLE rounds RENAME TO rounds_in_columns;", StoreName);
        SqliteStatement::Exec(db, Schema, StoreName);
        // The states start as empty text, since their columns are NOT NULL, and are filled in row
        // by row below. The copy sets the id counter to the highest id copied, so the counter
        // carried along by the rename replaces it: with 50 the last id given and 47 the highest
        // left, the next round gets 51, not 48.
        SqliteStatement::Exec(
            db,
            "INSERT INTO rounds SELECT id, player_id, machine_id, bet, seed, draws, forced, '', balance_before, "
            "played, reels, rows, grid, stops, pays, multiplier, win, scatter_win, bonus, free_spins, re_spins, '', "
            "balance_after, reply FROM rounds_in_columns; "
            "DELETE FROM sqlite_sequence WHERE name = 'rounds'; "
            "INSERT INTO sqlite_sequence (name, seq) SELECT 'rounds', seq FROM sqlite_sequence "
            "WHERE name = 'rounds_in_columns';",
            StoreName);
        SqliteStatement rows(
            db, "SELECT id, series_before, sticky_before, series_after, sticky_after FROM rounds_in_columns",
            StoreName);
        SqliteStatement save(db, "UPDATE rounds SET state_before = ?, state_after = ? WHERE id = ?", StoreName);
        rows.Use();
        while (rows.Step() == SQLITE_ROW) {
            save.Use();
            save.Text(1, slotmaths::StoredSeries::FromColumns(rows.TextAt(1), rows.TextAt(2)));
            save.Text(2, slotmaths::StoredSeries::FromColumns(rows.TextAt(3), rows.TextAt(4)));
            save.Int(3, rows.IntAt(0));
            // One row that cannot be saved gives up the whole conversion.
            if (save.Step() != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
            save.Done();
        }
        // The read must be finished before the drop, as SQLite refuses to drop a table while a
        // SELECT is still running.
        rows.Done();
        SqliteStatement::Exec(db, "DROP TABLE rounds_in_columns; COMMIT;", StoreName);
    } catch (const std::runtime_error&) {
        // Called directly, with its result ignored, so that the error passed on is the one that
        // stopped the conversion.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace

// Prepared once and reused by each call. Preparing checks the column names, so this can be built
// only after the conversion has given the table its state columns.
struct RoundStore::Statements {
    explicit Statements(sqlite3* db)
        : insert(db,
                 "INSERT INTO rounds (player_id, machine_id, bet, seed, draws, forced, state_before, balance_before, "
                 "played, reels, rows, grid, stops, pays, multiplier, win, scatter_win, bonus, free_spins, "
                 "re_spins, state_after, balance_after, reply) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 StoreName),
          remove(db, "DELETE FROM rounds WHERE id = ?", StoreName),
          byId(db, Select("WHERE id = ?").c_str(), StoreName),
          ofPlayer(db, Select("WHERE player_id = ? AND machine_id = ? AND id > ? ORDER BY id LIMIT ?").c_str(),
                   StoreName),
          count(db, "SELECT count(*) FROM rounds", StoreName) {}
    SqliteStatement insert;
    SqliteStatement remove;
    SqliteStatement byId;
    SqliteStatement ofPlayer;
    SqliteStatement count;
};

// Without a file the rounds live in memory and are gone when the store closes. A constructor that
// throws gets no destructor call, so the handler closes the database itself.
RoundStore::RoundStore(std::optional<std::filesystem::path> file) {
    const std::string where = file ? file->string() : ":memory:";
    db_ = SqliteFile::Open(where, "round store");
    try {
        // FULL: the log is synced at every commit, so a round written before its reply outlives a power cut.
        if (file) SqliteStatement::Exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;", StoreName);
        SqliteStatement::Exec(db_, Schema, StoreName);
        ConvertColumnStates(db_);
        statements_ = std::make_unique<Statements>(db_);
    } catch (const std::runtime_error& e) {
        statements_.reset();
        sqlite3_close(db_);
        throw std::runtime_error("round store " + where + " is damaged: " + e.what());
    }
}

RoundStore::~RoundStore() {
    // Statements go before the connection: sqlite3_close refuses to close one that still has
    // prepared statements.
    statements_.reset();
    sqlite3_close(db_);
}

// On failure the record keeps the Id it came with, and the error is logged.
bool RoundStore::Append(RoundRecord& round) {
    std::lock_guard lock(mutex_);
    auto& s = statements_->insert;
    s.Use();
    s.Text(1, round.PlayerId);
    s.Int(2, round.MachineId);
    s.Int(3, round.Bet);
    s.Int(4, static_cast<std::int64_t>(round.Seed));
    s.Int(5, static_cast<std::int64_t>(round.Draws));
    s.Text(6, slotmaths::IdText::Join(round.Forced));
    s.Text(7, slotmaths::StoredSeries::Write(round.Before));
    s.Int(8, round.BalanceBefore);
    s.Int(9, round.Played);
    s.Int(10, round.Reels);
    s.Int(11, round.Rows);
    s.Text(12, slotmaths::IdText::Join(round.Grid));
    s.Text(13, slotmaths::IdText::Join(round.Stops));
    s.Text(14, PayText(round.Pays));
    s.Int(15, round.Multiplier);
    s.Int(16, round.Win);
    s.Int(17, round.ScatterWin);
    s.Int(18, round.Bonus);
    s.Int(19, round.FreeSpins);
    s.Int(20, round.ReSpins);
    s.Text(21, slotmaths::StoredSeries::Write(round.After));
    s.Int(22, round.BalanceAfter);
    s.Blob(23, round.Reply);
    const int rc = s.Step();
    s.Done();
    if (rc != SQLITE_DONE) {
        engine::Debug::LogError("gameserver: round of player " + round.PlayerId +
                                " not stored: " + sqlite3_errmsg(db_));
        return false;
    }
    // The last row id belongs to the connection, not the statement, so it is read before the lock
    // lets another Append in.
    round.Id = sqlite3_last_insert_rowid(db_);
    return true;
}

// False covers both a failed delete, which is logged, and an id that has no round.
bool RoundStore::Remove(std::int64_t id) {
    std::lock_guard lock(mutex_);
    auto& s = statements_->remove;
    s.Use();
    s.Int(1, id);
    const int rc = s.Step();
    s.Done();
    if (rc != SQLITE_DONE) {
        engine::Debug::LogError("gameserver: round " + std::to_string(id) + " not removed: " + sqlite3_errmsg(db_));
        return false;
    }
    return sqlite3_changes(db_) > 0;
}

// Covers the player's rounds on all machines. With rounds 41, 42 and 43 and settledThrough 41, it
// removes 42 and 43 and returns 2. A failure is logged and returns 0, the same as nothing to
// remove.
std::size_t RoundStore::RemoveUnsettled(const std::string& playerId, std::int64_t settledThrough) {
    std::lock_guard lock(mutex_);
    SqliteStatement s(db_, "DELETE FROM rounds WHERE player_id = ? AND id > ?", StoreName);
    s.Use();
    s.Text(1, playerId);
    s.Int(2, settledThrough);
    if (s.Step() != SQLITE_DONE) {
        engine::Debug::LogError("gameserver: unsettled rounds of player " + playerId +
                                " not removed: " + sqlite3_errmsg(db_));
        return 0;
    }
    return static_cast<std::size_t>(sqlite3_changes(db_));
}

// None means either no such round or a damaged one; only the second is logged. The row is read
// before Done, while its columns are still valid.
std::optional<RoundRecord> RoundStore::Find(std::int64_t id) const {
    std::lock_guard lock(mutex_);
    auto& s = statements_->byId;
    s.Use();
    s.Int(1, id);
    std::optional<RoundRecord> round;
    if (s.Step() == SQLITE_ROW) round = RowOf(s);
    s.Done();
    return round;
}

// Pages forward by id: pass the last id received as afterId to get the next ones.
std::vector<RoundRecord> RoundStore::Rounds(const std::string& playerId, std::int32_t machineId, std::int64_t afterId,
                                            std::size_t limit) const {
    std::lock_guard lock(mutex_);
    auto& s = statements_->ofPlayer;
    s.Use();
    s.Text(1, playerId);
    s.Int(2, machineId);
    s.Int(3, afterId);
    // SQLite takes a negative LIMIT as no limit, so a size too large for a signed 64-bit number is
    // capped rather than cast.
    s.Int(4, limit > static_cast<std::size_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(limit));
    std::vector<RoundRecord> rounds;
    while (s.Step() == SQLITE_ROW) {
        // A damaged row is skipped but has used up part of the limit, so a list shorter than the
        // limit does not prove that no rounds follow.
        if (auto round = RowOf(s)) rounds.push_back(std::move(*round));
    }
    s.Done();
    return rounds;
}

// Counts rows without reading them, damaged rounds included; a failed query gives 0.
std::size_t RoundStore::Count() const {
    std::lock_guard lock(mutex_);
    auto& s = statements_->count;
    s.Use();
    const std::size_t n = s.Step() == SQLITE_ROW ? static_cast<std::size_t>(s.IntAt(0)) : 0;
    s.Done();
    return n;
}

}  // namespace gameserver
