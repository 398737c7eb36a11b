#pragma once
// The engine's versioned bundle cache on the device: one entry per download address and version, kept in the
// folder "BundleCache" of the data folder (Application::persistentDataPath; with no data folder nothing is
// cached). An entry is the verified bundle file and the time it was last used; an entry not used for longer than
// the expiry delay (seconds, 1,296,000 = 15 days unless set) counts as absent and is deleted when next looked at.
// Storing, loading and marking an entry as used restart its clock.
//
// Entry files are named after a digest of the address, so no address, bundle name or version text ever forms a
// path. Entries are written to a temporary file and renamed into place: a crash never leaves half a bundle that
// looks cached. A bundle that cannot be kept (the disk full, the folder not writable) is used from memory; the first
// such failure is logged as an error, the later ones as warnings only. Main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Caching {
public:
    static constexpr std::int64_t DefaultExpirationDelay = 1296000;

    static std::int64_t expirationDelay();
    // Values of 0 or less are ignored (logged).
    static void SetExpirationDelay(std::int64_t seconds);

    // The folder in use, empty when caching is off.
    static std::filesystem::path cacheFolder();
    // Overrides the folder (tests, tools); an empty path goes back to the data folder's.
    static void SetCacheFolder(std::filesystem::path folder);

    static bool IsVersionCached(const std::string& url, std::uint32_t version);
    // Restarts the entry's expiry clock; false when it is not cached.
    static bool MarkAsUsed(const std::string& url, std::uint32_t version);
    // The cached bytes (and the entry marked as used), or nothing.
    static std::optional<std::vector<std::uint8_t>> Load(const std::string& url, std::uint32_t version);
    // Keeps verified bytes for the address and version; false (logged) when the disk refuses.
    static bool Store(const std::string& url, std::uint32_t version, const std::vector<std::uint8_t>& bytes);
    // Deletes one entry (a cached file that no longer reads as a bundle).
    static void Remove(const std::string& url, std::uint32_t version);
    // Deletes every entry.
    static bool ClearCache();

    // The clock of last use, seconds since the epoch (tests move it); empty restores the system clock.
    static void SetClock(std::function<std::int64_t()> nowSeconds);
    // Default delay, folder and clock.
    static void Reset();
};

}  // namespace engine
