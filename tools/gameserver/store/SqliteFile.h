#pragma once
// The database files of the server's stores: made owner-only before SQLite opens them (SQLite gives its log files
// the mode of the database), in a folder of mode 0700 when the folder is made here.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;

namespace gameserver {

class ChangeQueue;

// How a store that borrows a database (SharedDatabase) joins its owner's changes when the owner makes them on a
// writer thread (PlayerStore with a group commit): a change made while the calling thread gathers a batch goes
// into it, and a change or read that must see the database first has the queued changes made.
class SharedChanges {
public:
    // Held while a change is gathered or made at once: changes of other threads wait meanwhile.
    using Hold = std::unique_lock<std::recursive_mutex>;
    virtual ~SharedChanges() = default;
    virtual Hold Changing() = 0;
    // The ticket of the batch the calling thread gathers (its rows kept in memory carry it), 0 when it gathers none;
    // under Changing().
    virtual std::uint64_t Gathering() = 0;
    // Takes a change into the batch the calling thread gathers, made on the writer after the ones before it.
    virtual void Defer(std::function<bool()> change) = 0;
    // Before a change or read made at once: the queued changes are made first, and the batch the calling thread
    // gathers turns to a transaction made at once.
    virtual Hold Settle() = 0;
    // The owner's writer: a borrower listens to it to let go of what it kept.
    virtual ChangeQueue& Queue() = 0;
};

// An open database that more than one store keeps its tables in: its connection, the lock every use of the
// connection holds (the stores' calls are serialised together, a transaction of one never taking in a statement of
// the other; held across calls by the owner's transaction), and its file. Its owner opens and closes it and outlives
// the stores it lends it to; their commits share its log, and its syncs.
struct SharedDatabase {
    sqlite3* db = nullptr;
    std::recursive_mutex* lock = nullptr;
    std::filesystem::path file;
    // The owner's writer, when its changes are made on one; none when they are made as they come.
    SharedChanges* changes = nullptr;
};

// A store that cannot take a change because the disk holding it is full; what it holds is whole.
class DiskFull : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqliteFile {
public:
    // `what` names the file in the log and in the error thrown when it cannot be opened.
    static void MakePrivate(const std::filesystem::path& file, const std::string& what);
    // Opens the database at `where`, made first when missing (":memory:" for one in memory, left unmade); a file
    // is made private before SQLite opens it. Throws "cannot open <what> <where>: ..." when SQLite cannot open it.
    static sqlite3* Open(const std::string& where, const std::string& what);
    // The DiskFull error to throw when the last error of `db`, the database at `where`, is a full disk's: SQLite
    // says so (SQLITE_FULL), or a write failed (an I/O error) while the file reads whole or is still empty. `why`
    // is the error as the store gave it. None when the file is damaged or the error is another.
    static std::optional<DiskFull> FullDisk(sqlite3* db, const std::string& where, const std::string& what,
                                            const std::string& why);
};

}  // namespace gameserver
