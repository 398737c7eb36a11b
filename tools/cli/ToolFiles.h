#pragma once
// A file a program's command line names, read whole, its failure in the user's words: "cannot read X: there is no
// such file", "X is a folder, not a file", "cannot read X: permission denied" (never a stream library's text).

#include <filesystem>
#include <optional>
#include <string>

namespace toolcli {

// Why `path` cannot be read as a file, or none when it can be opened.
std::optional<std::string> UnreadableFile(const std::filesystem::path& path);

// The whole of `path`; throws std::runtime_error with UnreadableFile's words.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace toolcli
