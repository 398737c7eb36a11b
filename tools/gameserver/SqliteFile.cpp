#include "tools/gameserver/SqliteFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/engine/core/Log.h"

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

sqlite3* SqliteFile::Open(const std::string& where, const std::string& what) {
    if (where != ":memory:") MakePrivate(where, what);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(where.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + what + " " + where + ": " + why);
    }
    return db;
}

}  // namespace gameserver
