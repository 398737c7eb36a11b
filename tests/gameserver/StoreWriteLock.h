#pragma once
// A second connection to the local server's store file that holds its write lock, as a full disk or a busy file
// refuses every change of the store until it goes.

#include <sqlite3.h>

#include <filesystem>

namespace gameservertest {

class StoreWriteLock {
public:
    explicit StoreWriteLock(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~StoreWriteLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    StoreWriteLock(const StoreWriteLock&) = delete;
    StoreWriteLock& operator=(const StoreWriteLock&) = delete;
    bool Locked() const { return locked_; }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

}  // namespace gameservertest
