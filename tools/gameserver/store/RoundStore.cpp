#include "tools/gameserver/store/RoundStore.h"

#include <openssl/evp.h>
#include <sqlite3.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <stdexcept>

#include "platform/engine/core/Log.h"
#include "tools/gameserver/store/ChangeQueue.h"
#include "tools/gameserver/store/GroupCommit.h"
#include "tools/gameserver/store/SqliteFile.h"
#include "tools/gameserver/store/SqliteStatement.h"
#include "tools/gameserver/maths/engine/IdText.h"
#include "tools/gameserver/maths/features/StoredSeries.h"

namespace gameserver {

namespace {

constexpr const char* StoreName = "round store";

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
-- A player's last round (the chain's last link, read at every append) without reading all of the player's rounds,
-- and a player's rounds of one machine in order (read by tests, never by a spin).
CREATE INDEX IF NOT EXISTS rounds_by_player_order ON rounds (player_id, id);
-- Earlier stores also kept the rounds by player and machine. Every spin wrote a page of it (a quarter of the log's
-- frames) for a look-up the index above answers, so it goes.
DROP INDEX IF EXISTS rounds_by_player;
)";

constexpr const char* Columns =
    "id, player_id, machine_id, bet, seed, draws, forced, state_before, balance_before, played, reels, rows, grid, "
    "stops, pays, multiplier, win, scatter_win, bonus, free_spins, re_spins, state_after, balance_after, reply, pools, "
    "pool_pays";

std::string Select(const char* where) { return std::string("SELECT ") + Columns + " FROM rounds " + where; }

constexpr std::size_t PayFields = 5;

bool ReadSeries(const std::string& text, slotmaths::SeriesState& state) {
    auto read = slotmaths::StoredSeries::Read(text);
    if (read) state = std::move(*read);
    return read.has_value();
}

std::string PayText(const std::vector<RoundRecord::Pay>& pays) {
    std::vector<std::int64_t> numbers;
    for (const auto& p : pays) numbers.insert(numbers.end(), {p.Symbol, p.Count, p.Units, p.Index, p.Amount});
    return slotmaths::IdText::Join(numbers);
}

bool ReadPays(const std::string& text, std::vector<RoundRecord::Pay>& pays) {
    // A pay kept apart from the lines carries an index below 0 (a scatter pay of index -1).
    const auto n = slotmaths::IdText::Split<std::int64_t>(text, true);
    if (!n || n->size() % PayFields != 0) return false;
    for (std::size_t i = 0; i < n->size(); i += PayFields) {
        pays.push_back({static_cast<std::int32_t>((*n)[i]), static_cast<std::int32_t>((*n)[i + 1]),
                        static_cast<std::int32_t>((*n)[i + 2]), static_cast<std::int32_t>((*n)[i + 3]), (*n)[i + 4]});
    }
    return true;
}

// The jackpots the pools paid (RoundRecord::PoolPays): each pool's type and coins, in the order paid.
std::string PoolPayText(const std::vector<RoundRecord::PoolPay>& pays) {
    std::vector<std::int64_t> numbers;
    for (const auto& p : pays) numbers.insert(numbers.end(), {p.Type, p.Value});
    return slotmaths::IdText::Join(numbers);
}

bool ReadPoolPays(const std::string& text, std::vector<RoundRecord::PoolPay>& pays) {
    const auto n = slotmaths::IdText::Split<std::int64_t>(text, true);
    if (!n || n->size() % 2 != 0) return false;
    for (std::size_t i = 0; i < n->size(); i += 2) pays.push_back({static_cast<std::int32_t>((*n)[i]), (*n)[i + 1]});
    return true;
}

bool ReadList(const std::string& text, std::vector<std::int32_t>& list, bool signedParts = false) {
    auto ids = slotmaths::IdText::Split(text, signedParts);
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
    const auto pools = slotmaths::IdText::Split<std::int64_t>(row.TextAt(24));
    if (pools) r.Pools = *pools;
    // A forced outcome's stops are -1 where they were left to the draw.
    const bool read = pools.has_value() && ReadList(row.TextAt(6), r.Forced, true) &&
                      ReadSeries(row.TextAt(7), r.Before) && ReadList(row.TextAt(12), r.Grid) &&
                      ReadList(row.TextAt(13), r.Stops) && ReadPays(row.TextAt(14), r.Pays) &&
                      ReadSeries(row.TextAt(21), r.After) && ReadPoolPays(row.TextAt(25), r.PoolPays);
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
    SqliteStatement old(db, "SELECT count(*) FROM pragma_table_info('rounds') WHERE name = 'sticky_before'", StoreName);
    old.Use();
    const bool inColumns = old.Step() == SQLITE_ROW && old.IntAt(0) > 0;
    old.Done();
    if (!inColumns) return;
    SqliteStatement::Exec(db, "BEGIN", StoreName);
    try {
        SqliteStatement::Exec(db,
                              "DROP INDEX IF EXISTS rounds_by_player; DROP INDEX IF EXISTS rounds_by_player_order; "
                              "ALTER TABLE rounds RENAME TO rounds_in_columns;",
                              StoreName);
        SqliteStatement::Exec(db, Schema, StoreName);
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
            if (save.Step() != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
            save.Done();
        }
        rows.Done();
        SqliteStatement::Exec(db, "DROP TABLE rounds_in_columns; COMMIT;", StoreName);
    } catch (const std::runtime_error&) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Each round is chained to the player's round before it: its link is the SHA-256 of the one before's link and of
// the round's stored columns, so that a round changed, taken out from between others or put in afterwards breaks
// the chain of the rounds that follow. Rounds of earlier versions have no link and stand before the chain.
void AddChainColumn(sqlite3* db) {
    SqliteStatement has(db, "SELECT count(*) FROM pragma_table_info('rounds') WHERE name = 'chain'", StoreName);
    has.Use();
    const bool present = has.Step() == SQLITE_ROW && has.IntAt(0) > 0;
    has.Done();
    if (!present) SqliteStatement::Exec(db, "ALTER TABLE rounds ADD COLUMN chain TEXT NOT NULL DEFAULT ''", StoreName);
}

// A text column rounds of earlier versions lack, added empty to them: the machine's pools after each round
// (RoundRecord::Pools, "pools"), then the jackpots the pools paid in it (RoundRecord::PoolPays, "pool_pays"). The
// quarantine keeps the rounds' columns. `column` is one of these names, never outside input.
void AddTextColumn(sqlite3* db, const std::string& column) {
    for (const std::string table : {"rounds", "rounds_quarantine"}) {
        SqliteStatement has(db,
                            ("SELECT count(*), (SELECT count(*) FROM sqlite_master WHERE name = '" + table +
                             "') FROM pragma_table_info('" + table + "') WHERE name = '" + column + "'")
                                .c_str(),
                            StoreName);
        has.Use();
        const bool add = has.Step() == SQLITE_ROW && has.IntAt(0) == 0 && has.IntAt(1) > 0;
        has.Done();
        if (add) {
            SqliteStatement::Exec(
                db, ("ALTER TABLE " + table + " ADD COLUMN " + column + " TEXT NOT NULL DEFAULT ''").c_str(),
                StoreName);
        }
    }
}

// SHA-256 as the library provides it, looked up once (a digest named at each use is looked up again each time),
// and a digest context for each thread that links rounds, made once.
const EVP_MD* Sha256() {
    static EVP_MD* const fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return fetched != nullptr ? fetched : EVP_sha256();
}

struct DigestContext {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    DigestContext() = default;
    DigestContext(const DigestContext&) = delete;
    DigestContext& operator=(const DigestContext&) = delete;
    ~DigestContext() { EVP_MD_CTX_free(context); }
};

std::string Link(const std::string& before, const std::vector<std::string>& columns) {
    std::size_t length = before.size();
    for (const auto& column : columns) length += column.size() + 12;
    // The thread's text keeps its room from one round to the next.
    thread_local std::string text;
    text.reserve(length);
    text = before;
    for (const auto& column : columns) {
        text += '\n';
        text += std::to_string(column.size());
        text += ':';
        text += column;
    }
    thread_local DigestContext digesting;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (digesting.context == nullptr || EVP_DigestInit_ex2(digesting.context, Sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(digesting.context, text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(digesting.context, digest, &size) != 1) {
        throw std::runtime_error("digest failed");
    }
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex(2 * static_cast<std::size_t>(size), '0');
    for (unsigned int i = 0; i < size; ++i) {
        hex[2 * i] = Digits[digest[i] >> 4];
        hex[2 * i + 1] = Digits[digest[i] & 15];
    }
    return hex;
}

// Columns 1 to 23 of Columns as the link reads them, the pools when there are, and the pools' pays when there are
// (with the pools before them, empty or not): numbers in decimal, texts as stored, the reply's bytes as they are.
std::vector<std::string> LinkedColumns(const RoundRecord& r) {
    // Each column is made in its place (a list to start from would be copied in whole): 23, and the pools' two.
    std::vector<std::string> columns;
    columns.reserve(25);
    const auto numbers = [&](std::initializer_list<std::int64_t> values) {
        for (const std::int64_t value : values) columns.push_back(std::to_string(value));
    };
    columns.push_back(r.PlayerId);
    numbers({r.MachineId, r.Bet, static_cast<std::int64_t>(r.Seed), static_cast<std::int64_t>(r.Draws)});
    columns.push_back(slotmaths::IdText::Join(r.Forced));
    columns.push_back(slotmaths::StoredSeries::Write(r.Before));
    numbers({r.BalanceBefore, r.Played, r.Reels, r.Rows});
    columns.push_back(slotmaths::IdText::Join(r.Grid));
    columns.push_back(slotmaths::IdText::Join(r.Stops));
    columns.push_back(PayText(r.Pays));
    numbers({r.Multiplier, r.Win, r.ScatterWin, r.Bonus, r.FreeSpins, r.ReSpins});
    columns.push_back(slotmaths::StoredSeries::Write(r.After));
    numbers({r.BalanceAfter});
    columns.emplace_back(r.Reply.begin(), r.Reply.end());
    // The pools after the round, when it kept them (rounds of earlier versions did not: their links stay).
    if (!r.Pools.empty() || !r.PoolPays.empty()) columns.push_back(slotmaths::IdText::Join(r.Pools));
    // The jackpots the pools paid, when there were (rounds that paid none keep the links of earlier versions).
    if (!r.PoolPays.empty()) columns.push_back(PoolPayText(r.PoolPays));
    return columns;
}

// The same of a row whose player_id is at column `first`.
std::vector<std::string> LinkedColumns(SqliteStatement& row, int first) {
    std::vector<std::string> columns;
    for (int column = first; column < first + 22; ++column) columns.push_back(row.TextAt(column));
    const auto reply = row.BlobAt(first + 22);
    columns.emplace_back(reply.begin(), reply.end());
    auto pools = row.TextAt(first + 23);
    auto paid = row.TextAt(first + 24);
    if (!pools.empty() || !paid.empty()) columns.push_back(std::move(pools));
    if (!paid.empty()) columns.push_back(std::move(paid));
    return columns;
}

// Checks every player's chain. The rounds of a player from the first that does not follow the one before on
// are logged and moved to rounds_quarantine, kept there as they were, in one transaction; the chain goes on from
// the last round that follows. Returns how many were moved.
std::size_t CheckChains(sqlite3* db) {
    SqliteStatement rows(db, (std::string("SELECT chain, ") + Columns + " FROM rounds ORDER BY player_id, id").c_str(),
                         StoreName);
    std::vector<std::pair<std::string, std::int64_t>> broken;
    std::string player;
    std::string before;
    bool chained = false;
    bool skipping = false;
    rows.Use();
    while (rows.Step() == SQLITE_ROW) {
        // Column 0 is the link, then the round's id and its columns.
        const std::string link = rows.TextAt(0);
        const std::string owner = rows.TextAt(2);
        if (owner != player) {
            player = owner;
            before.clear();
            chained = false;
            skipping = false;
        }
        if (skipping) continue;
        if (link.empty() && !chained) continue;  // a round of an earlier version
        if (link != Link(before, LinkedColumns(rows, 2))) {
            const std::int64_t id = rows.IntAt(1);
            engine::Debug::LogError("gameserver: round " + std::to_string(id) + " of player " + owner +
                                    " does not follow the round before it; it and the player's later rounds are "
                                    "quarantined");
            broken.emplace_back(owner, id);
            skipping = true;
            continue;
        }
        before = link;
        chained = true;
    }
    rows.Done();
    if (broken.empty()) return 0;
    std::size_t moved = 0;
    SqliteStatement::Exec(db, "BEGIN; CREATE TABLE IF NOT EXISTS rounds_quarantine AS SELECT * FROM rounds WHERE 0;",
                          StoreName);
    try {
        SqliteStatement copy(db, "INSERT INTO rounds_quarantine SELECT * FROM rounds WHERE player_id = ? AND id >= ?",
                             StoreName);
        SqliteStatement remove(db, "DELETE FROM rounds WHERE player_id = ? AND id >= ?", StoreName);
        for (const auto& [owner, id] : broken) {
            for (auto* s : {&copy, &remove}) {
                s->Use();
                s->Text(1, owner);
                s->Int(2, id);
                if (s->Step() != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
                s->Done();
            }
            moved += static_cast<std::size_t>(sqlite3_changes(db));
        }
        SqliteStatement::Exec(db, "COMMIT", StoreName);
    } catch (const std::runtime_error&) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return moved;
}

}  // namespace

struct RoundStore::Statements {
    explicit Statements(sqlite3* db)
        : insert(db,
                 "INSERT INTO rounds (player_id, machine_id, bet, seed, draws, forced, state_before, balance_before, "
                 "played, reels, rows, grid, stops, pays, multiplier, win, scatter_win, bonus, free_spins, "
                 "re_spins, state_after, balance_after, reply, chain, pools, pool_pays) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 StoreName),
          insertWithId(db,
                       "INSERT INTO rounds (player_id, machine_id, bet, seed, draws, forced, state_before, "
                       "balance_before, played, reels, rows, grid, stops, pays, multiplier, win, scatter_win, bonus, "
                       "free_spins, re_spins, state_after, balance_after, reply, chain, pools, pool_pays, id) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       StoreName),
          lastLink(db, "SELECT chain FROM rounds WHERE player_id = ? ORDER BY id DESC LIMIT 1", StoreName),
          nextId(db,
                 "SELECT max(coalesce((SELECT seq FROM sqlite_sequence WHERE name = 'rounds'), 0), "
                 "coalesce((SELECT max(id) FROM rounds), 0)) + 1",
                 StoreName),
          remove(db, "DELETE FROM rounds WHERE id = ?", StoreName),
          byId(db, Select("WHERE id = ?").c_str(), StoreName),
          ofPlayer(db, Select("WHERE player_id = ? AND machine_id = ? AND id > ? ORDER BY id LIMIT ?").c_str(),
                   StoreName),
          count(db, "SELECT count(*) FROM rounds", StoreName),
          lastPools(db, "SELECT id, pools FROM rounds WHERE machine_id = ? AND pools != '' ORDER BY id DESC LIMIT 1",
                    StoreName) {}
    SqliteStatement insert;
    SqliteStatement insertWithId;
    SqliteStatement lastLink;
    SqliteStatement nextId;
    SqliteStatement remove;
    SqliteStatement byId;
    SqliteStatement ofPlayer;
    SqliteStatement count;
    SqliteStatement lastPools;
};

RoundStore::RoundStore(std::optional<std::filesystem::path> file, GroupCommit* commits) {
    const std::string where = file ? file->string() : ":memory:";
    db_ = SqliteFile::Open(where, "round store");
    try {
        // FULL: the log is synced at every commit, so a round written before its reply outlives a power cut. With a
        // group commit, NORMAL: the opening's changes (a new store's tables, a conversion, a quarantine) are synced
        // by the group commit's first sync of this log, in one rather than one for each of them, and the commits
        // after them by its groups.
        if (file) {
            SqliteStatement::Exec(db_,
                                  commits ? "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                                          : "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;",
                                  StoreName);
        }
        Prepare(where);
        if (file && commits) {
            commits_ = commits;
            commits_->Watch(db_, *file);
        }
    } catch (const std::runtime_error& e) {
        statements_.reset();
        const auto full = SqliteFile::FullDisk(db_, where, "round store", e.what());
        sqlite3_close(db_);
        if (full) throw *full;
        throw std::runtime_error("round store " + where + " is damaged: " + e.what());
    }
}

RoundStore::RoundStore(const SharedDatabase& shared) : mutex_(shared.lock), db_(shared.db), changes_(shared.changes) {
    {
        const auto settled = Settled();
        std::lock_guard lock(*mutex_);
        try {
            Prepare(shared.file.string());
        } catch (const std::runtime_error& e) {
            statements_.reset();
            throw std::runtime_error("round store " + shared.file.string() + " is damaged: " + e.what());
        }
    }
    if (!changes_) return;
    listening_ = changes_->Queue().Listen({{}, [this] { ForgetKept(); }});
}

void RoundStore::ForgetKept() {
    std::lock_guard kept(keptMutex_);
    nextId_.reset();
}

SharedChanges::Hold RoundStore::Settled() const { return changes_ ? changes_->Settle() : SharedChanges::Hold(); }

void RoundStore::Prepare(const std::string& where) {
    SqliteStatement::Exec(db_, Schema, StoreName);
    ConvertColumnStates(db_);
    AddChainColumn(db_);
    AddTextColumn(db_, "pools");
    AddTextColumn(db_, "pool_pays");
    if (const auto moved = CheckChains(db_)) {
        engine::Debug::LogError("gameserver: round store " + where + ": " + std::to_string(moved) +
                                " rounds quarantined (rounds_quarantine)");
    }
    statements_ = std::make_unique<Statements>(db_);
}

RoundStore::~RoundStore() {
    if (changes_) {
        // Its queued rounds are made while it is whole.
        changes_->Queue().Unlisten(listening_);
        const auto settled = changes_->Settle();
    }
    if (commits_) commits_->Forget(db_);
    if (mutex_ != &ownMutex_) {
        // A shared connection: the statements go under the database's lock, as its owner may be using the
        // connection meanwhile, and the owner closes it.
        std::lock_guard lock(*mutex_);
        statements_.reset();
        return;
    }
    statements_.reset();
    sqlite3_close(db_);
}

namespace {

// Binds a round to an insert (1 to 26): its numbers, its texts and reply as LinkedColumns gave them (the player's
// id is the first, the reply's bytes the 23rd), its link to the one before being `link`. The texts are bound
// without a copy (SqliteStatement::TextKept) and stay as they are until the insert is stepped.
void BindRound(SqliteStatement& s, const RoundRecord& round, const std::vector<std::string>& columns,
               const std::string& link) {
    static const std::string none;
    s.TextKept(1, columns[0]);
    s.Int(2, round.MachineId);
    s.Int(3, round.Bet);
    s.Int(4, static_cast<std::int64_t>(round.Seed));
    s.Int(5, static_cast<std::int64_t>(round.Draws));
    s.TextKept(6, columns[5]);
    s.TextKept(7, columns[6]);
    s.Int(8, round.BalanceBefore);
    s.Int(9, round.Played);
    s.Int(10, round.Reels);
    s.Int(11, round.Rows);
    s.TextKept(12, columns[11]);
    s.TextKept(13, columns[12]);
    s.TextKept(14, columns[13]);
    s.Int(15, round.Multiplier);
    s.Int(16, round.Win);
    s.Int(17, round.ScatterWin);
    s.Int(18, round.Bonus);
    s.Int(19, round.FreeSpins);
    s.Int(20, round.ReSpins);
    s.TextKept(21, columns[20]);
    s.Int(22, round.BalanceAfter);
    s.BytesKept(23, columns[22]);
    s.TextKept(24, link);
    s.TextKept(25, columns.size() > 23 ? columns[23] : none);
    s.TextKept(26, columns.size() > 24 ? columns[24] : none);
}

}  // namespace

bool RoundStore::Gather(RoundRecord& round) {
    std::int64_t id = 0;
    {
        std::lock_guard kept(keptMutex_);
        // A round still to be taken back is taken back (at once) first.
        if (!unremoved_.empty()) return false;
        if (nextId_) id = (*nextId_)++;
    }
    if (id == 0) {
        // Read once; the rounds queued since are counted here until the database holds them.
        std::lock_guard lock(*mutex_);
        auto& highest = statements_->nextId;
        highest.Use();
        const std::int64_t next = highest.Step() == SQLITE_ROW ? highest.IntAt(0) : 0;
        highest.Done();
        if (next <= 0) return false;
        std::lock_guard kept(keptMutex_);
        if (!nextId_) nextId_ = next;
        id = (*nextId_)++;
    }
    // The round's columns and its link are made by the writer, which has the player's rounds before it in the
    // database (those of the batches before it in the same transaction too): the link follows the last of them.
    changes_->Defer([this, record = round, id] {
        std::lock_guard lock(*mutex_);
        return InsertLocked(record, id);
    });
    round.Id = id;
    return true;
}

bool RoundStore::InsertLocked(const RoundRecord& round, std::int64_t id) {
    auto& last = statements_->lastLink;
    last.Use();
    last.Text(1, round.PlayerId);
    const std::string before = last.Step() == SQLITE_ROW ? last.TextAt(0) : std::string();
    last.Done();
    // The texts the link reads are the ones stored.
    const auto columns = LinkedColumns(round);
    const std::string link = Link(before, columns);
    auto& s = id > 0 ? statements_->insertWithId : statements_->insert;
    s.Use();
    BindRound(s, round, columns, link);
    if (id > 0) s.Int(27, id);
    const int rc = s.Step();
    s.Done();
    if (rc == SQLITE_DONE) return true;
    engine::Debug::LogError("gameserver: round of player " + round.PlayerId + " not stored: " + sqlite3_errmsg(db_));
    return false;
}

bool RoundStore::Append(RoundRecord& round) {
    auto settled = changes_ ? changes_->Changing() : SharedChanges::Hold();
    if (changes_) {
        if (changes_->Gathering() != 0 && Gather(round)) return true;
        settled = changes_->Settle();
    }
    std::lock_guard lock(*mutex_);
    if (!RemoveUnremovedLocked()) {
        engine::Debug::LogError("gameserver: round of player " + round.PlayerId +
                                " not stored: a round whose coins were never stored is still to be taken back");
        return false;
    }
    if (!InsertLocked(round, 0)) return false;
    round.Id = sqlite3_last_insert_rowid(db_);
    ForgetKept();
    return true;
}

bool RoundStore::Remove(std::int64_t id) {
    // The queued rounds are made first.
    const auto made = Settled();
    std::lock_guard lock(*mutex_);
    return RemoveLocked(id);
}

bool RoundStore::RemoveLocked(std::int64_t id) {
    auto& s = statements_->remove;
    s.Use();
    s.Int(1, id);
    const int rc = s.Step();
    s.Done();
    if (rc != SQLITE_DONE) {
        engine::Debug::LogError("gameserver: round " + std::to_string(id) + " not removed: " + sqlite3_errmsg(db_) +
                                "; it is taken back before the next round is stored");
        std::lock_guard kept(keptMutex_);
        if (std::find(unremoved_.begin(), unremoved_.end(), id) == unremoved_.end()) unremoved_.push_back(id);
        return false;
    }
    ForgetKept();
    return sqlite3_changes(db_) > 0;
}

bool RoundStore::RemoveUnremovedLocked() {
    std::vector<std::int64_t> left;
    {
        std::lock_guard kept(keptMutex_);
        left.swap(unremoved_);
    }
    for (const auto id : left) RemoveLocked(id);
    std::lock_guard kept(keptMutex_);
    return unremoved_.empty();
}

std::size_t RoundStore::RemoveUnsettled(const std::vector<std::pair<std::string, std::int64_t>>& settled) {
    // The queued rounds are made first.
    const auto made = Settled();
    std::lock_guard lock(*mutex_);
    std::map<std::string, std::int64_t> through(settled.begin(), settled.end());
    // The rounds to take back, found first: those that cannot go now are kept for the next Append.
    SqliteStatement rows(db_, "SELECT id, player_id, chain FROM rounds ORDER BY player_id, id", StoreName);
    std::vector<std::int64_t> unsettled;
    rows.Use();
    while (rows.Step() == SQLITE_ROW) {
        const auto mark = through.find(rows.TextAt(1));
        const bool unsettledRound =
            mark == through.end() ? !rows.TextAt(2).empty() : rows.IntAt(0) > mark->second;
        if (unsettledRound) unsettled.push_back(rows.IntAt(0));
    }
    rows.Done();
    std::size_t removed = 0;
    for (const auto id : unsettled) removed += RemoveLocked(id) ? 1 : 0;
    return removed;
}

std::optional<RoundRecord> RoundStore::Find(std::int64_t id) const {
    // The queued rounds are made first.
    const auto made = Settled();
    std::lock_guard lock(*mutex_);
    auto& s = statements_->byId;
    s.Use();
    s.Int(1, id);
    std::optional<RoundRecord> round;
    if (s.Step() == SQLITE_ROW) round = RowOf(s);
    s.Done();
    return round;
}

std::vector<RoundRecord> RoundStore::Rounds(const std::string& playerId, std::int32_t machineId, std::int64_t afterId,
                                            std::size_t limit) const {
    // The queued rounds are made first.
    const auto made = Settled();
    std::lock_guard lock(*mutex_);
    auto& s = statements_->ofPlayer;
    s.Use();
    s.Text(1, playerId);
    s.Int(2, machineId);
    s.Int(3, afterId);
    s.Int(4, limit > static_cast<std::size_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(limit));
    std::vector<RoundRecord> rounds;
    while (s.Step() == SQLITE_ROW) {
        if (auto round = RowOf(s)) rounds.push_back(std::move(*round));
    }
    s.Done();
    return rounds;
}

RoundStore::MachinePools RoundStore::LastPools(std::int32_t machineId) const {
    // The queued rounds are made first.
    const auto made = Settled();
    std::lock_guard lock(*mutex_);
    auto& s = statements_->lastPools;
    s.Use();
    s.Int(1, machineId);
    MachinePools last;
    if (s.Step() == SQLITE_ROW) {
        last.RoundId = s.IntAt(0);
        if (auto pools = slotmaths::IdText::Split<std::int64_t>(s.TextAt(1))) last.Values = std::move(*pools);
    }
    s.Done();
    return last;
}

std::size_t RoundStore::Count() const {
    // The queued rounds are made first.
    const auto made = Settled();
    std::lock_guard lock(*mutex_);
    auto& s = statements_->count;
    s.Use();
    const std::size_t n = s.Step() == SQLITE_ROW ? static_cast<std::size_t>(s.IntAt(0)) : 0;
    s.Done();
    return n;
}

}  // namespace gameserver
