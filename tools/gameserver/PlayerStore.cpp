/*
 * Keeps player accounts in a vector guarded by one mutex and mirrors them to an optional JSON
 * file. The constructor reads the file; Create and Update change the vector and then call
 * SaveLocked, which rewrites the whole file while the lock is still held. Verify and Find read
 * memory alone. A credential exists in clear only in what Create returns, and Verify compares
 * digests.
 */
#include "tools/gameserver/PlayerStore.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/securestore/PrivateFile.h"

namespace gameserver {

namespace {

// Writes two lowercase digits a byte, high half first: 0xAF becomes "af".
std::string Hex(const unsigned char* data, std::size_t size) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text += hex[data[i] >> 4];
        text += hex[data[i] & 0x0F];
    }
    return text;
}

}  // namespace

// The digest is taken over the credential's text as the client holds it, not over the bytes that
// text encodes. SHA-256 gives 32 bytes, so the result has 64 characters.
std::string PlayerStore::HashCredential(const std::string& credential) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(credential.data(), credential.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("digest failed");
    }
    return Hex(digest, size);
}

PlayerStore::PlayerStore(std::optional<std::filesystem::path> file) : file_(std::move(file)) {
    if (!file_) return;
    auto content = securestore::PrivateFile::Read(*file_);
    if (!content) return;
    try {
        const auto root = nlohmann::json::parse(*content);
        // `at` throws when the key is missing, so nextId, players and each player's id and hash
        // are required, while the fields read with `value` fall back to defaults. Either a missing
        // required key or a wrong type ends in the "damaged" error below.
        nextId_ = root.at("nextId").get<std::int64_t>();
        for (const auto& p : root.at("players")) {
            PlayerRecord r;
            r.Id = p.at("id").get<std::string>();
            r.CredentialHash = p.at("credentialSha256").get<std::string>();
            r.Name = p.value("name", std::string());
            r.DeviceId = p.value("deviceId", std::string());
            r.Chips = p.value("chips", std::int64_t{0});
            r.Level = p.value("level", 1);
            r.Exp = p.value("exp", std::int64_t{0});
            players_.push_back(std::move(r));
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("player state " + file_->string() + " is damaged: " + e.what());
    }
}

PlayerStore::Issued PlayerStore::Create(const std::string& deviceId) {
    unsigned char secret[32];
    if (RAND_bytes(secret, sizeof secret) != 1) throw std::runtime_error("no random bytes for a credential");
    Issued issued;
    issued.credential = Hex(secret, sizeof secret);
    // The raw bytes are wiped from the stack once their hex form is made; OPENSSL_cleanse is used
    // because a plain memset could be optimised away.
    OPENSSL_cleanse(secret, sizeof secret);
    std::lock_guard lock(mutex_);
    // The number is taken under the lock, so two logins at once cannot get the same one. With no
    // file the first is "100001", named "Guest100001".
    issued.record.Id = std::to_string(nextId_++);
    issued.record.CredentialHash = HashCredential(issued.credential);
    issued.record.Name = "Guest" + issued.record.Id;
    issued.record.DeviceId = deviceId;
    issued.record.Chips = StartingChips;
    players_.push_back(issued.record);
    SaveLocked();
    return issued;
}

PlayerStore::Check PlayerStore::Verify(const std::string& id, const std::string& credential) const {
    // Hashing needs no shared state, so it is done before the lock is taken.
    const std::string hash = HashCredential(credential);
    std::lock_guard lock(mutex_);
    for (const auto& p : players_) {
        if (p.Id != id) continue;
        // The sizes are compared first because CRYPTO_memcmp reads hash.size() bytes from both
        // sides. Its time does not depend on where the two differ.
        const bool same = p.CredentialHash.size() == hash.size() &&
                          CRYPTO_memcmp(p.CredentialHash.data(), hash.data(), hash.size()) == 0;
        return same && !credential.empty() ? Check::Accepted : Check::Refused;
    }
    return Check::Unknown;
}

std::optional<PlayerRecord> PlayerStore::Find(const std::string& id) const {
    std::lock_guard lock(mutex_);
    for (const auto& p : players_) {
        if (p.Id == id) return p;
    }
    return std::nullopt;
}

bool PlayerStore::Update(const PlayerRecord& record) {
    std::lock_guard lock(mutex_);
    for (auto& p : players_) {
        if (p.Id != record.Id) continue;
        // The stored hash is put back after the copy, so a caller's record cannot change an
        // account's credential.
        const std::string hash = p.CredentialHash;
        p = record;
        p.CredentialHash = hash;
        SaveLocked();
        return true;
    }
    return false;
}

std::size_t PlayerStore::Count() const {
    std::lock_guard lock(mutex_);
    return players_.size();
}

// The caller must hold mutex_; it is not taken here, as locking a std::mutex twice from one thread
// is undefined.
void PlayerStore::SaveLocked() const {
    if (!file_) return;
    nlohmann::json players = nlohmann::json::array();
    for (const auto& p : players_) {
        players.push_back({{"id", p.Id},
                           {"credentialSha256", p.CredentialHash},
                           {"name", p.Name},
                           {"deviceId", p.DeviceId},
                           {"chips", p.Chips},
                           {"level", p.Level},
                           {"exp", p.Exp}});
    }
    const nlohmann::json root = {{"nextId", nextId_}, {"players", players}};
    try {
        securestore::PrivateFile::Write(*file_, root.dump(2));
    } catch (const std::runtime_error& e) {
        // A failed write is logged and not thrown: the change stays in memory, and the next
        // successful save writes it with everything else.
        engine::Debug::LogError(std::string("gameserver: player state not saved: ") + e.what());
    }
}

}  // namespace gameserver
