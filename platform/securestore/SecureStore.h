#pragma once
// The device's secure storage for secrets such as the game-server credential: named values kept in one file
// of their own that only the owning user may read (see PrivateFile). Values are never logged; a store that
// cannot be read or written says so in the log, naming the file and key but not the value.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace securestore {

class SecureStore {
public:
    // Reads the file when it exists. An unreadable or damaged file is logged and the store starts empty.
    explicit SecureStore(std::filesystem::path file);

    std::optional<std::string> Get(std::string_view key) const;
    // Each change is written at once; false (and a log line) when the file could not be written, in which
    // case the store keeps its previous content. Keys are 1 to 64 of A-Z a-z 0-9 . _ -.
    bool Set(std::string_view key, std::string_view value);
    bool Remove(std::string_view key);

    const std::filesystem::path& File() const { return file_; }

private:
    bool Save(const std::map<std::string, std::string, std::less<>>& values);

    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace securestore
