/*
 * Opens or creates the lock file, asks for an exclusive flock without waiting, and hands the
 * descriptor to an object that owns it. Closing that descriptor is what lets the lock go.
 */
#include "tools/lumora/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::optional<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder, std::string& why) {
    const std::filesystem::path file = folder / LockFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        why = "cannot open " + file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        why = error == EWOULDBLOCK ? "the data folder " + folder.string() + " is in use by another session"
                                   : "cannot lock " + file.string() + ": " + std::strerror(error);
        return std::nullopt;
    }
    return DataFolderLock(fd);
}

DataFolderLock::~DataFolderLock() {
    // A moved-from object holds -1, so the lock passes on with a move and is closed once.
    if (fd_ >= 0) ::close(fd_);
}
