#pragma once
// The device's secure storage for secrets such as the game-server credential: named values kept in one file
// of their own that only the owning user may read (see PrivateFile), sealed with AES-256-GCM under the device key
// (DeviceKey: a file outside the data folder, as a device keystore keeps its keys apart). Each write puts the same
// sealed content in the file and in a backup beside it (file + ".bak"), so damage to one costs nothing; a file
// that neither reads nor has a readable backup is moved aside (file + ".unreadable") at the next write instead of
// being overwritten. A file of the first, clear-text version is read once and rewritten sealed.
// Values are never logged; a store that cannot be read or written says so in the log, naming the file and key
// but not the value.

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/securestore/DeviceKey.h"

namespace securestore {

class SecureStore {
public:
    // Reads the file (or its backup) when it exists. An unreadable or damaged file is logged and the store starts
    // empty. `keyFile` is the device key's file; it is made at the first write.
    explicit SecureStore(std::filesystem::path file, std::filesystem::path keyFile = DeviceKey::DefaultFile());

    std::optional<std::string> Get(std::string_view key) const;
    // Each change is written at once; false (and a log line) when the file could not be written, in which
    // case the store keeps its previous content. Keys are 1 to 64 of A-Z a-z 0-9 . _ -.
    bool Set(std::string_view key, std::string_view value);
    // Several values in one write: all of them are kept, or none (same keys and outcome as Set).
    bool Set(std::initializer_list<std::pair<std::string_view, std::string_view>> entries);
    bool Remove(std::string_view key);

    const std::filesystem::path& File() const { return file_; }
    // Why the store started empty although its file or backup is there (damaged, or no device key that opens
    // it); empty when it read, or when there was nothing to read.
    const std::string& ReadProblem() const { return readProblem_; }

private:
    enum class ReadOutcome { Missing, Read, Failed };
    ReadOutcome ReadFile(const std::filesystem::path& path, std::string& why);
    std::filesystem::path BackupFile() const;
    bool Save(const std::map<std::string, std::string, std::less<>>& values);

    std::filesystem::path file_;
    std::filesystem::path keyFile_;
    bool unreadable_ = false;  // the file exists but neither it nor its backup read
    std::string readProblem_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace securestore
