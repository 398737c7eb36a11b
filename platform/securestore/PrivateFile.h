#pragma once
// A file only its owner may read or write (mode 0600 in a folder of mode 0700 when the folder is made here),
// replaced atomically: the new content goes to a temporary file beside it, is flushed to disk and renamed
// over the old one, so a crash leaves either the old or the new content, never a mix.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace securestore {

class PrivateFile {
public:
    // Throws std::runtime_error naming the path when the file cannot be written.
    static void Write(const std::filesystem::path& path, std::string_view content);
    // Nothing when the file does not exist; throws std::runtime_error when it exists but cannot be read.
    // A file that others may read is first narrowed to its owner (with a warning).
    static std::optional<std::string> Read(const std::filesystem::path& path);
};

}  // namespace securestore
