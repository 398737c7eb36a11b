/*
 * Writes and reads small files meant for their owner alone. Write fills a temporary file beside
 * the target and renames it over the target, so a reader finds either the old content or the new,
 * not a part. Read narrows the file's mode when it is too open, then returns the whole content.
 */
#include "platform/securestore/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>

#include "platform/engine/core/Log.h"

namespace securestore {

namespace {

// Reads errno, so call it before any cleanup that could change it. The error is returned, not
// thrown, so callers can close and unlink first.
std::runtime_error Failure(const std::string& what, const std::filesystem::path& path) {
    return std::runtime_error(what + " " + path.string() + ": " + std::strerror(errno));
}

}  // namespace

void PrivateFile::Write(const std::filesystem::path& path, std::string_view content) {
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) throw std::runtime_error("cannot create " + folder.string() + ": " + ec.message());
        ::chmod(folder.c_str(), 0700);
    }
    std::random_device random;
    const auto temp = folder / (path.filename().string() + ".tmp" + std::to_string(random()));
    // O_EXCL fails on a name already in use instead of writing into that file, and the mode is
    // narrow from creation on.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw Failure("cannot create", temp);
    std::size_t written = 0;
    while (written < content.size()) {
        // A write may take less than asked: if 4096 of 10000 bytes go through, the next round
        // starts at 4096 with 5904 left.
        const auto n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            const auto error = Failure("cannot write", temp);
            ::close(fd);
            ::unlink(temp.c_str());
            throw error;
        }
        written += static_cast<std::size_t>(n);
    }
    // The content is flushed before the rename; otherwise a crash could leave the final name on an
    // incomplete file.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const auto error = Failure("cannot flush", temp);
        ::unlink(temp.c_str());
        throw error;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const auto error = Failure("cannot replace", path);
        ::unlink(temp.c_str());
        throw error;
    }
    // Flushes the rename itself, which is a change to the folder. This is best effort: the new
    // file is already in place.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::optional<std::string> PrivateFile::Read(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        // Only a missing file gives nothing. Other failures throw, including a symbolic link as
        // the last path component, which O_NOFOLLOW refuses.
        if (errno == ENOENT) return std::nullopt;
        throw Failure("cannot open", path);
    }
    struct stat info {};
    // Mode 0640 leaves 0040 under this mask and is narrowed; 0600 leaves 0 and passes.
    if (::fstat(fd, &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        engine::Debug::LogWarning("securestore: " + path.string() + " was readable by others; narrowed to its owner");
        ::fchmod(fd, 0600);
    }
    std::string content;
    char buffer[4096];
    for (;;) {
        const auto n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const auto error = Failure("cannot read", path);
            ::close(fd);
            throw error;
        }
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

}  // namespace securestore
