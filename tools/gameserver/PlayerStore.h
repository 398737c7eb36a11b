#pragma once
// The local server's accounts, in memory and, when a file is given, in that file (owner-only, replaced
// atomically after every change) so that a demo can be resumed. Safe to use from any thread.

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/gameserver/PlayerRecord.h"

namespace gameserver {

class PlayerStore {
public:
    static constexpr std::int64_t StartingChips = 2'000'000;

    // Loads the file when it exists; throws std::runtime_error when it exists but cannot be read or parsed,
    // so that a damaged state is never overwritten.
    explicit PlayerStore(std::optional<std::filesystem::path> file = std::nullopt);

    struct Issued {
        PlayerRecord record;
        std::string credential;  // handed to the client once; only its hash is stored
    };
    Issued Create(const std::string& deviceId);

    enum class Check { Accepted, Unknown, Refused };
    Check Verify(const std::string& id, const std::string& credential) const;

    std::optional<PlayerRecord> Find(const std::string& id) const;
    bool Update(const PlayerRecord& record);
    std::size_t Count() const;

    static std::string HashCredential(const std::string& credential);

private:
    void SaveLocked() const;

    mutable std::mutex mutex_;
    std::optional<std::filesystem::path> file_;
    std::vector<PlayerRecord> players_;
    std::int64_t nextId_ = 100001;
};

}  // namespace gameserver
