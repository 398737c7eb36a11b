#include "tools/gameserver/SqliteFile.h"

#include <fcntl.h>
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

}  // namespace gameserver
