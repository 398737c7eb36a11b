#include "tools/gameserver/store/SqliteFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/engine/core/Log.h"
#include "tools/gameserver/store/GatheringVfs.h"

namespace gameserver {

void SqliteFile::MakePrivate(const std::filesystem::path& file, const std::string& what) {
    const auto folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::exists(folder, ec) && std::filesystem::create_directories(folder, ec)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    }
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot open " + what + " " + file.string() + ": " + std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) == 0 && (info.st_mode & 077) != 0) {
        engine::Debug::LogWarning("gameserver: " + what + " " + file.string() + " was readable by others; narrowed");
        ::fchmod(fd, 0600);
    }
    ::close(fd);
}

namespace {

// Before SQLite's first use in the process: its allocations are not counted. Counted, every allocation and free of
// every connection takes one lock of the whole process, which the stores' writers and the io threads reading
// accounts then wait on one another for; nothing here reads the counts. SQLite refuses the setting once it is in use
// (a test that used it first): it then keeps counting.
void ConfigureOnce() {
    static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)configured;
}

}  // namespace

sqlite3* SqliteFile::Open(const std::string& where, const std::string& what) {
    ConfigureOnce();
    if (where != ":memory:") MakePrivate(where, what);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(where.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        GatheringVfs::Name()) != SQLITE_OK) {
        const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + what + " " + where + ": " + why);
    }
    return db;
}

namespace {

// `file` as an SQLite URI that reads it as it is on disk (its log left aside) and writes nothing.
std::string ImmutableUri(const std::string& file) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0x0F];
        }
    }
    return uri + "?immutable=1";
}

// The database file reads whole: empty (nothing made yet), or a database whose quick check finds no fault.
bool ReadsWhole(const std::string& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size == 0) return !std::filesystem::exists(file, ec) || size == 0;
    sqlite3* db = nullptr;
    bool whole = false;
    if (sqlite3_open_v2(ImmutableUri(file).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            whole = text != nullptr && std::strcmp(text, "ok") == 0;
        }
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return whole;
}

}  // namespace

std::optional<DiskFull> SqliteFile::FullDisk(sqlite3* db, const std::string& where, const std::string& what,
                                             const std::string& why) {
    if (db == nullptr || where == ":memory:") return std::nullopt;
    const int code = sqlite3_errcode(db);
    if (code != SQLITE_FULL && !(code == SQLITE_IOERR && ReadsWhole(where))) return std::nullopt;
    const auto folder = std::filesystem::path(where).parent_path();
    return DiskFull("the disk holding " + (folder.empty() ? std::string(".") : folder.string()) + " is full: " + what +
                    " " + where + " cannot be written (" + why + ")");
}

}  // namespace gameserver
