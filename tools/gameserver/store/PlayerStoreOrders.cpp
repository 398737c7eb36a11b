// The store purchases of the player store: each order id is credited once, with its coins, in one transaction; an
// account's credited purchases are read back for its payer status.
#include <sqlite3.h>

#include <optional>
#include <vector>

#include "platform/engine/core/Log.h"
#include "tools/gameserver/store/PlayerStateImport.h"
#include "tools/gameserver/store/PlayerStore.h"

namespace gameserver {

namespace {

// One prepared statement with bound parameters only, finalised when it goes.
class Bound {
public:
    // A statement that fails to prepare leaves stmt_ null, which is how Ready tells the caller;
    // nothing is thrown.
    Bound(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Bound() { sqlite3_finalize(stmt_); }
    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;
    bool Ready() const { return stmt_ != nullptr; }
    void Text(int index, const std::string& text) {
        // SQLITE_TRANSIENT has SQLite copy the text, so the caller's string may go before Step.
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Int(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
    int Step() { return sqlite3_step(stmt_); }
    std::int64_t IntAt(int column) { return sqlite3_column_int64(stmt_, column); }
    std::string TextAt(int column) {
        // The text is asked for before its byte count, since fetching it may convert the value and
        // change its length. A NULL column reads as an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

PlayerStore::Credit PlayerStore::CreditOrder(const std::string& id, const std::string& orderId,
                                             const std::string& productId, std::int64_t coins, PlayerRecord* after,
                                             const std::optional<std::pair<std::string, std::string>>& value) {
    const auto number = PlayerStateImport::AccountNumber(id);
    if (!number) return Credit::UnknownPlayer;
    // Made at once, on the account as the queued changes leave it; what was kept of it is read afresh after.
    const std::lock_guard changing(changing_);
    // A batch being gathered becomes a transaction made now, and the purchase then joins it as a
    // savepoint.
    SettleLocked();
    std::optional<PlayerRecord> record = Find(id);
    if (!record) return Credit::UnknownPlayer;
    // Declared before the lock on mutex_, so on every return it runs after that lock is released
    // but while changing_ is still held. With a Transaction open the kept rows are left for that
    // one to forget.
    struct Forget {
        PlayerStore& store;
        ~Forget() {
            if (store.open_ == nullptr) store.ForgetKeptLocked();
        }
    } forget{*this};
    std::lock_guard lock(mutex_);
    // The account is read again below, as the purchase leaves it.
    last_.reset();
    if (!BeginChangeLocked("purchase", true)) return Credit::Failed;
    // Every exit between the begin and the final commit goes through here, so the order row never
    // stays without its coins.
    auto rollback = [this](Credit outcome) {
        EndChangeLocked(false);
        return outcome;
    };
    Bound insert(db_,
                 "INSERT OR IGNORE INTO store_orders (order_id, player_id, product_id, coins) VALUES (?, ?, ?, ?)");
    if (!insert.Ready()) return rollback(Credit::Failed);
    insert.Text(1, orderId);
    insert.Int(2, *number);
    insert.Text(3, productId);
    insert.Int(4, coins);
    if (insert.Step() != SQLITE_DONE) return rollback(Credit::Failed);
    // A repeated order id inserts nothing. An order of 500 coins sent twice changes one row, then
    // none, and the second call leaves before the coins are added.
    if (sqlite3_changes(db_) == 0) return rollback(Credit::AlreadyCredited);
    // The balance stops at 0: 300 chips with coins of -500 become 0, while the order row keeps
    // -500.
    Bound update(db_, "UPDATE players SET chips = max(0, chips + ?) WHERE id = ?");
    if (!update.Ready()) return rollback(Credit::Failed);
    update.Int(1, coins);
    update.Int(2, *number);
    if (update.Step() != SQLITE_DONE || sqlite3_changes(db_) == 0) return rollback(Credit::Failed);
    {
        // Read back rather than added up here, as the floor at 0 may have changed the sum. The
        // block finalises the select before the change is committed.
        Bound chips(db_, "SELECT chips FROM players WHERE id = ?");
        if (!chips.Ready()) return rollback(Credit::Failed);
        chips.Int(1, *number);
        if (chips.Step() != SQLITE_ROW) return rollback(Credit::Failed);
        record->Chips = chips.IntAt(0);
    }
    if (value && !SaveValueLocked(*number, value->first, value->second)) return rollback(Credit::Failed);
    if (!EndChangeLocked(true)) {
        engine::Debug::LogError("gameserver: purchase not credited");
        return Credit::Failed;
    }
    if (after != nullptr) *after = *record;
    // Inside an open Transaction only a savepoint has been released, so the credit lasts only if
    // the outer one commits.
    return Credit::Credited;
}

// Needs no Settle, as purchases are made at once and never queued. An empty list can also mean a
// malformed id or a failed query.
std::vector<PlayerStore::CreditedOrder> PlayerStore::Orders(const std::string& id) const {
    std::vector<CreditedOrder> orders;
    const auto number = PlayerStateImport::AccountNumber(id);
    if (!number) return orders;
    std::lock_guard lock(mutex_);
    Bound select(db_, "SELECT product_id, coins FROM store_orders WHERE player_id = ? ORDER BY rowid");
    if (!select.Ready()) {
        engine::Debug::LogError("gameserver: the purchases of player " + id + " cannot be read: " + sqlite3_errmsg(db_));
        return orders;
    }
    select.Int(1, *number);
    while (select.Step() == SQLITE_ROW) orders.push_back({select.TextAt(0), select.IntAt(1)});
    return orders;
}

}  // namespace gameserver
