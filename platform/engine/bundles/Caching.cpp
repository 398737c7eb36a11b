#include "platform/engine/bundles/Caching.h"

#include <openssl/evp.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/engine/core/Log.h"
#include "platform/engine/device/Application.h"

namespace engine {

namespace {

struct State {
    std::int64_t delay = Caching::DefaultExpirationDelay;
    std::filesystem::path folder;
    std::function<std::int64_t()> clock;
    // The cache has been said to be unwritable (once: the bundles it cannot keep are used from memory).
    bool unwritableSaid = false;
};

State& S() {
    static State state;
    return state;
}

std::int64_t Now() {
    if (S().clock) return S().clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// "<first 32 hex digits of SHA-256 of the address>-<version>".
std::string EntryKey(const std::string& url, std::uint32_t version) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(url.data(), url.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    std::string key;
    for (unsigned int i = 0; i < 16 && i < length; ++i) {
        key.push_back(hex[digest[i] >> 4]);
        key.push_back(hex[digest[i] & 15]);
    }
    return key + "-" + std::to_string(version);
}

std::filesystem::path BundlePath(const std::filesystem::path& folder, const std::string& key) {
    return folder / (key + ".bundle");
}
std::filesystem::path UsedPath(const std::filesystem::path& folder, const std::string& key) {
    return folder / (key + ".used");
}

bool WriteAtomically(const std::filesystem::path& path, const char* data, std::size_t size) {
    const auto temporary = std::filesystem::path(path.string() + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(data, static_cast<std::streamsize>(size));
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) std::filesystem::remove(temporary, ec);
    return !ec;
}

// Marks the entry used now; an entry last used in this very second (one just stored, say) keeps its file, which
// holds that time already.
bool Touch(const std::filesystem::path& folder, const std::string& key, std::optional<std::int64_t> lastUsed = {}) {
    const std::int64_t now = Now();
    if (lastUsed == now) return true;
    const std::string text = std::to_string(now);
    return WriteAtomically(UsedPath(folder, key), text.data(), text.size());
}

void RemoveEntry(const std::filesystem::path& folder, const std::string& key) {
    std::error_code ec;
    std::filesystem::remove(BundlePath(folder, key), ec);
    std::filesystem::remove(UsedPath(folder, key), ec);
}

// When a present and unexpired entry was last used; an expired or half-present entry is deleted.
std::optional<std::int64_t> Live(const std::filesystem::path& folder, const std::string& key) {
    if (folder.empty()) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(BundlePath(folder, key), ec)) return std::nullopt;
    std::ifstream in(UsedPath(folder, key));
    long long lastUsed = 0;
    if (!(in >> lastUsed) || Now() - lastUsed > S().delay) {
        RemoveEntry(folder, key);
        return std::nullopt;
    }
    return lastUsed;
}

}  // namespace

std::int64_t Caching::expirationDelay() { return S().delay; }

void Caching::SetExpirationDelay(std::int64_t seconds) {
    if (seconds <= 0) {
        Debug::LogWarning("Caching: an expiry delay of " + std::to_string(seconds) + " s is ignored");
        return;
    }
    S().delay = seconds;
}

std::filesystem::path Caching::cacheFolder() {
    if (!S().folder.empty()) return S().folder;
    const std::string& data = Application::persistentDataPath();
    if (data.empty()) return {};
    return std::filesystem::path(data) / "BundleCache";
}

void Caching::SetCacheFolder(std::filesystem::path folder) { S().folder = std::move(folder); }

bool Caching::IsVersionCached(const std::string& url, std::uint32_t version) {
    return Live(cacheFolder(), EntryKey(url, version)).has_value();
}

bool Caching::MarkAsUsed(const std::string& url, std::uint32_t version) {
    const auto folder = cacheFolder();
    const auto key = EntryKey(url, version);
    const auto lastUsed = Live(folder, key);
    return lastUsed && Touch(folder, key, lastUsed);
}

std::optional<std::vector<std::uint8_t>> Caching::Load(const std::string& url, std::uint32_t version) {
    const auto folder = cacheFolder();
    const auto key = EntryKey(url, version);
    const auto lastUsed = Live(folder, key);
    if (!lastUsed) return std::nullopt;
    std::ifstream in(BundlePath(folder, key), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Touch(folder, key, lastUsed);
    return bytes;
}

bool Caching::Store(const std::string& url, std::uint32_t version, const std::vector<std::uint8_t>& bytes) {
    const auto folder = cacheFolder();
    if (folder.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto key = EntryKey(url, version);
    if (ec || !WriteAtomically(BundlePath(folder, key), reinterpret_cast<const char*>(bytes.data()), bytes.size()) ||
        !Touch(folder, key)) {
        if (!S().unwritableSaid) {
            S().unwritableSaid = true;
            Debug::LogError("Caching: the bundle cache in " + folder.string() +
                            " cannot be written (a full disk?); bundles are used from memory and downloaded again "
                            "next time, first " + url);
        } else {
            Debug::LogWarning("Caching: cannot keep the bundle of " + url + " in " + folder.string());
        }
        RemoveEntry(folder, key);
        return false;
    }
    return true;
}

void Caching::Remove(const std::string& url, std::uint32_t version) {
    const auto folder = cacheFolder();
    if (!folder.empty()) RemoveEntry(folder, EntryKey(url, version));
}

bool Caching::ClearCache() {
    const auto folder = cacheFolder();
    if (folder.empty()) return false;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return !ec;
}

void Caching::SetClock(std::function<std::int64_t()> nowSeconds) { S().clock = std::move(nowSeconds); }

void Caching::Reset() {
    S().delay = DefaultExpirationDelay;
    S().folder.clear();
    S().clock = nullptr;
    S().unwritableSaid = false;
}

}  // namespace engine
