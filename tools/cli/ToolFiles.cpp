/*
 * Failures are found in two stages: the file's status tells a missing file and a folder apart,
 * then a trial open catches the rest, and the full read starts only once both have passed.
 */
#include "tools/cli/ToolFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace toolcli {

std::optional<std::string> UnreadableFile(const std::filesystem::path& path) {
    // With an error code status does not throw; a path it cannot examine falls through to the open
    // below.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        return "cannot read " + path.string() + ": there is no such file";
    }
    if (std::filesystem::is_directory(status)) return path.string() + " is a folder, not a file";
    std::ifstream in(path, std::ios::binary);
    if (in) return std::nullopt;
    // Taken at once, before building the message can change errno.
    const int why = errno;
    if (why == EACCES || why == EPERM) return "cannot read " + path.string() + ": permission denied";
    return "cannot read " + path.string();
}

std::string ReadFile(const std::filesystem::path& path) {
    if (auto why = UnreadableFile(path)) throw std::runtime_error(*why);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + path.string() + ": the file could not be read whole");
    return text;
}

}  // namespace toolcli
