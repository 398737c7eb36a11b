#pragma once
// One prepared SQLite statement of the server's stores, its values always bound as parameters (never written into
// the SQL text). Bound afresh for each use and reset when the use ends. Not thread-safe: the store that owns it
// serialises its calls.

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace gameserver {

class SqliteStatement {
public:
    // `store` names the store in the error thrown when the SQL does not prepare.
    SqliteStatement(sqlite3* db, const char* sql, const std::string& store) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) {
            throw std::runtime_error(store + ": " + sqlite3_errmsg(db));
        }
    }
    ~SqliteStatement() { sqlite3_finalize(stmt_); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    sqlite3_stmt* Use() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return stmt_;
    }
    void Text(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Int(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
    void Blob(int index, const std::vector<std::uint8_t>& bytes) {
        sqlite3_bind_blob(stmt_, index, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
                          static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    }
    // Bind without a copy: the text or bytes must stay alive and unchanged until the statement's last step of this
    // use (bound, stepped and reset in one go, as the writer stores a row). Saves the writer a copy, its allocation
    // and its free for each value of each row.
    void TextKept(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    // The bytes of `bytes` as a blob.
    void BytesKept(int index, const std::string& bytes) {
        sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
    }
    int Step() { return sqlite3_step(stmt_); }
    std::int64_t IntAt(int column) { return sqlite3_column_int64(stmt_, column); }
    std::string TextAt(int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    std::vector<std::uint8_t> BlobAt(int column) {
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column));
        return data ? std::vector<std::uint8_t>(data, data + size) : std::vector<std::uint8_t>{};
    }
    void Done() { sqlite3_reset(stmt_); }

    // Runs SQL without values to bind (the schema, pragmas); throws naming the store when it fails.
    static void Exec(sqlite3* db, const char* sql, const std::string& store) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string what = error ? error : sqlite3_errmsg(db);
            sqlite3_free(error);
            throw std::runtime_error(store + ": " + what);
        }
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace gameserver
