// The stores' file layer gathers a commit's log frames into one write, made before the commit returns: another
// connection reads the commit at once, and a write that fails fails the commit and leaves nothing of it to read.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "tools/gameserver/store/GatheringVfs.h"
#include "tools/gameserver/store/SqliteFile.h"

namespace {

// The system file layer's positional writes, counted, and refused with a full disk's error while `failing`.
int writes = 0;
bool failing = false;
sqlite3_syscall_ptr systemPwrite = nullptr;
sqlite3_syscall_ptr systemPwrite64 = nullptr;

// Stands in for the system call `system` held.
template <sqlite3_syscall_ptr* system>
ssize_t Counted(int fd, const void* data, size_t n, off_t at) {
    ++writes;
    if (failing) {
        errno = ENOSPC;
        return -1;
    }
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(*system)(fd, data, n, at);
}

// Counts the writes while it lives (the system layer may make them through either call).
class CountedWrites {
public:
    CountedWrites() : unix_(sqlite3_vfs_find("unix")) {
        systemPwrite = unix_->xGetSystemCall(unix_, "pwrite");
        systemPwrite64 = unix_->xGetSystemCall(unix_, "pwrite64");
        if (systemPwrite) unix_->xSetSystemCall(unix_, "pwrite", reinterpret_cast<sqlite3_syscall_ptr>(Counted<&systemPwrite>));
        if (systemPwrite64) {
            unix_->xSetSystemCall(unix_, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(Counted<&systemPwrite64>));
        }
        writes = 0;
        failing = false;
    }
    ~CountedWrites() {
        if (systemPwrite) unix_->xSetSystemCall(unix_, "pwrite", systemPwrite);
        if (systemPwrite64) unix_->xSetSystemCall(unix_, "pwrite64", systemPwrite64);
        failing = false;
    }
    CountedWrites(const CountedWrites&) = delete;
    CountedWrites& operator=(const CountedWrites&) = delete;

private:
    sqlite3_vfs* unix_;
};

std::filesystem::path Folder(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

int Exec(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

std::int64_t Count(sqlite3* db) {
    sqlite3_stmt* count = nullptr;
    std::int64_t n = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM kept", -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW) {
        n = sqlite3_column_int64(count, 0);
    }
    sqlite3_finalize(count);
    return n;
}

// A store's connection (through the gathering layer) and a reader on the plain system layer, on one file whose
// log is never checkpointed here; a row of four pages goes in with each commit.
struct Store {
    explicit Store(const std::filesystem::path& dir) {
        const auto file = (dir / "kept").string();
        db = gameserver::SqliteFile::Open(file, "test store");
        EXPECT_EQ(Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0; "
                           "CREATE TABLE kept (value BLOB)"),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READONLY, "unix"), SQLITE_OK);
    }
    ~Store() {
        sqlite3_close(reader);
        sqlite3_close(db);
    }
    int Commit() { return Exec(db, "INSERT INTO kept VALUES (zeroblob(4 * 4096))"); }

    sqlite3* db = nullptr;
    sqlite3* reader = nullptr;
};

TEST(GatheringVfsTest, ACommitsFramesGoOutInOneWriteAndAnotherConnectionReadsThemAtOnce) {
    ASSERT_NE(gameserver::GatheringVfs::Name(), nullptr);
    const auto dir = Folder("lumora-gathering");
    {
        Store store(dir);
        ASSERT_EQ(store.Commit(), SQLITE_OK);
        ASSERT_EQ(Count(store.reader), 1);
        CountedWrites counted;
        for (int commit = 2; commit <= 4; ++commit) {
            writes = 0;
            ASSERT_EQ(store.Commit(), SQLITE_OK);
            // Five frames or more (the row's four pages, its leaf): ten writes of SQLite's own, one here.
            EXPECT_EQ(writes, 1) << "commit " << commit;
            EXPECT_EQ(Count(store.reader), commit);
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(GatheringVfsTest, ACommitWhoseWriteFailsIsRefusedAndNothingOfItIsRead) {
    const auto dir = Folder("lumora-gathering-full");
    {
        Store store(dir);
        ASSERT_EQ(store.Commit(), SQLITE_OK);
        CountedWrites counted;
        failing = true;
        EXPECT_EQ(store.Commit(), SQLITE_FULL);
        failing = false;
        EXPECT_EQ(Count(store.reader), 1);
        EXPECT_EQ(Count(store.db), 1);
        ASSERT_EQ(store.Commit(), SQLITE_OK);
        EXPECT_EQ(Count(store.reader), 2);
    }
    // What the log holds reads back whole on a new connection.
    sqlite3* again = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir / "kept").c_str(), &again, SQLITE_OPEN_READWRITE, "unix"), SQLITE_OK);
    EXPECT_EQ(Count(again), 2);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(again, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(again);
    std::filesystem::remove_all(dir);
}

}  // namespace
