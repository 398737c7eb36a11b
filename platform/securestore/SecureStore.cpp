/*
 * Keeps named values in memory and on disk, encoding the whole map as one sealed blob at every
 * change. The constructor fills values_ through ReadFile, trying the main file and then the
 * backup. Set and Remove change a copy of the map, pass it to Save and adopt it only when Save
 * succeeds, so memory does not run ahead of the main file. Save and ReadFile mirror each other:
 * lines of key, tab and hex are sealed, turned into hex again and put under a header line that
 * tells the versions apart.
 */
#include "platform/securestore/SecureStore.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <sstream>
#include <stdexcept>

#include "platform/engine/core/Log.h"
#include "platform/securestore/DeviceKey.h"
#include "platform/securestore/PrivateFile.h"

namespace securestore {

namespace {

// The first file version held the values hex-encoded in clear; it is still read, once, and rewritten sealed.
constexpr std::string_view HeaderClear = "lumora-securestore 1";
constexpr std::string_view Header = "lumora-securestore 2";
constexpr std::string_view BackupSuffix = ".bak";
constexpr std::string_view UnreadableSuffix = ".unreadable";
// AES-256-GCM with a fresh random 96-bit nonce per write (the size GCM is defined for) and a full 128-bit tag.
constexpr std::size_t NonceBytes = 12;
constexpr std::size_t TagBytes = 16;

// The tab and newline that ParseBody splits on are outside this set, so a valid key cannot break
// the line format.
bool ValidKey(std::string_view key) {
    if (key.empty() || key.size() > 64) return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string ToHex(std::string_view value) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(value.size() * 2);
    // Reading as unsigned char keeps c >> 4 within 0 to 15; a negative char would index before the
    // table. Byte 0xE9 gives "e9".
    for (unsigned char c : value) {
        text += hex[c >> 4];
        text += hex[c & 0x0F];
    }
    return text;
}

// Strict inverse of ToHex: an odd length, an upper-case digit or any other character gives null,
// while empty text gives an empty value. For "af" the digits are 10 and 15, so the byte is 10 * 16
// + 15 = 175.
std::optional<std::string> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string value;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = digit(text[i]);
        const int lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        value += static_cast<char>(hi * 16 + lo);
    }
    return value;
}

// The body of both versions: one "key<TAB>hex value" line per entry. Null when a line does not read.
std::optional<std::map<std::string, std::string, std::less<>>> ParseBody(std::istream& in) {
    std::map<std::string, std::string, std::less<>> values;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const auto tab = line.find('\t');
        const auto key = line.substr(0, tab);
        // Without a tab, key is the whole line and the value is null, so the line is refused. A
        // tab with nothing after it is a valid empty value.
        auto value = tab == std::string::npos ? std::nullopt : FromHex(std::string_view(line).substr(tab + 1));
        if (!ValidKey(key) || !value) return std::nullopt;
        // If a key occurs twice, the later line wins.
        values[key] = std::move(*value);
    }
    return values;
}

// Frees the OpenSSL context on every return path of Seal and Open. Copying is deleted because two
// owners would free it twice. A failed allocation leaves ctx null, which both callers test first.
struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
    CipherContext() = default;
    CipherContext(const CipherContext&) = delete;
    CipherContext& operator=(const CipherContext&) = delete;
};

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// nonce | ciphertext | tag, with the header as associated data; null when OpenSSL fails.
std::optional<std::string> Seal(const std::string& key, std::string_view plain) {
    // Sized once so that the parts are written in place: 5 plain bytes give 12 + 5 + 16 = 33, with
    // the tag starting at offset 17.
    std::string out(NonceBytes + plain.size() + TagBytes, '\0');
    if (RAND_bytes(Bytes(out), static_cast<int>(NonceBytes)) != 1) return std::nullopt;
    CipherContext c;
    int length = 0;
    unsigned char* body = Bytes(out) + NonceBytes;
    // The order matters: cipher, nonce length, then key and nonce, then the header (a null output
    // marks it as associated data), then the text. The tag exists only after the final call. EVP
    // takes the key without a length and reads 32 bytes, so the key must hold that many.
    if (c.ctx == nullptr || EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(NonceBytes), nullptr) != 1 ||
        EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, Bytes(key), Bytes(out)) != 1 ||
        EVP_EncryptUpdate(c.ctx, nullptr, &length, Bytes(Header), static_cast<int>(Header.size())) != 1 ||
        EVP_EncryptUpdate(c.ctx, body, &length, Bytes(plain), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(c.ctx, body + length, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(TagBytes), body + plain.size()) != 1)
        return std::nullopt;
    return out;
}

// The plain text; null when the data is cut, altered or sealed with another key.
std::optional<std::string> Open(const std::string& key, std::string_view sealed) {
    // Below 28 bytes the subtraction for the body length would wrap around. Exactly 28 is allowed
    // and means an empty body, which is what a store with no entries seals to.
    if (sealed.size() < NonceBytes + TagBytes) return std::nullopt;
    const std::string_view body = sealed.substr(NonceBytes, sealed.size() - NonceBytes - TagBytes);
    // A copy, because the control call that sets the tag takes a pointer to non-const data.
    std::string tag(sealed.substr(sealed.size() - TagBytes));
    std::string plain(body.size(), '\0');
    CipherContext c;
    int length = 0;
    // Same order as in Seal, except that the expected tag is handed over before the final call,
    // which compares it. Until that call succeeds the decrypted bytes are unverified, so plain is
    // returned only after the whole chain has passed. Sealed data under a different header text
    // fails here too, since the header is part of what the tag covers.
    if (c.ctx == nullptr || EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(NonceBytes), nullptr) != 1 ||
        EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, Bytes(key), Bytes(sealed)) != 1 ||
        EVP_DecryptUpdate(c.ctx, nullptr, &length, Bytes(Header), static_cast<int>(Header.size())) != 1 ||
        EVP_DecryptUpdate(c.ctx, Bytes(plain), &length, Bytes(body), static_cast<int>(body.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(TagBytes), tag.data()) != 1 ||
        EVP_DecryptFinal_ex(c.ctx, Bytes(plain) + length, &length) != 1)
        return std::nullopt;
    return plain;
}

}  // namespace

SecureStore::SecureStore(std::filesystem::path file, std::filesystem::path keyFile)
    : file_(std::move(file)), keyFile_(std::move(keyFile)) {
    std::string why;
    const ReadOutcome main = ReadFile(file_, why);
    if (main == ReadOutcome::Read) return;
    // Neither file exists: a new store, so it starts empty without a log line or a read problem.
    if (main == ReadOutcome::Missing && !std::filesystem::exists(BackupFile())) return;
    std::string backupWhy;
    // ReadFile has already put the backup's values in values_. unreadable_ stays false, so the
    // next Save replaces the main file directly.
    if (ReadFile(BackupFile(), backupWhy) == ReadOutcome::Read) {
        engine::Debug::LogError("securestore: " + file_.string() +
                                (main == ReadOutcome::Missing ? " is missing" : " does not read (" + why + ")") +
                                "; its backup is used");
        return;
    }
    if (main == ReadOutcome::Missing) {
        readProblem_ = "its backup does not read (" + backupWhy + ")";
        engine::Debug::LogError("securestore: " + file_.string() + " is missing and " + readProblem_ +
                                "; starting empty");
        return;
    }
    // Reached when the main file exists but failed, and the backup failed or is missing. The flag
    // makes the next Save move the main file away first.
    unreadable_ = true;
    readProblem_ = "it does not read (" + why + "), nor its backup";
    engine::Debug::LogError("securestore: " + file_.string() + " does not read (" + why +
                            "), nor its backup; starting empty (the file is kept aside at the next write)");
}

std::filesystem::path SecureStore::BackupFile() const { return file_.string() + std::string(BackupSuffix); }

// Sets values_ only on success, so a failed attempt on the main file leaves nothing behind for the
// backup attempt. Whenever it returns Failed, why holds the reason; for Missing it is untouched.
SecureStore::ReadOutcome SecureStore::ReadFile(const std::filesystem::path& path, std::string& why) {
    std::optional<std::string> content;
    try {
        content = PrivateFile::Read(path);
    } catch (const std::runtime_error& e) {
        why = e.what();
        return ReadOutcome::Failed;
    }
    if (!content) return ReadOutcome::Missing;
    const auto nl = content->find('\n');
    const std::string_view header = std::string_view(*content).substr(0, nl);
    if (header == HeaderClear) {
        // If the header has no newline after it, nl + 1 wraps to 0 and the header line itself is
        // parsed as an entry. It has no tab, so the result is "damaged".
        std::istringstream in(content->substr(nl + 1));
        auto values = ParseBody(in);
        if (!values) {
            why = "it is damaged";
            return ReadOutcome::Failed;
        }
        // A store of the clear-text version: kept sealed from now on.
        values_ = std::move(*values);
        // Save writes to file_ and its backup whichever of the two was being read. If it fails,
        // the values are still usable in memory and the outcome is still Read.
        if (Save(values_)) {
            engine::Debug::LogWarning("securestore: " + path.string() + " held its values in clear; now sealed");
        } else {
            engine::Debug::LogError("securestore: " + path.string() +
                                    " holds its values in clear and could not be sealed yet");
        }
        return ReadOutcome::Read;
    }
    if (header != Header || nl == std::string::npos) {
        why = "it is not a secure store";
        return ReadOutcome::Failed;
    }
    std::string_view rest = std::string_view(*content).substr(nl + 1);
    // Save ends the hex with a newline, which FromHex would refuse as a digit. Only one is
    // removed; further trailing characters count as damage.
    if (!rest.empty() && rest.back() == '\n') rest.remove_suffix(1);
    const auto sealed = FromHex(rest);
    if (!sealed) {
        why = "it is damaged";
        return ReadOutcome::Failed;
    }
    // The flag is false here and true in Save: a key made while reading could not open data that
    // is already sealed.
    const auto key = DeviceKey::Load(keyFile_, false, why);
    if (!key) return ReadOutcome::Failed;
    const auto plain = Open(*key, *sealed);
    if (!plain) {
        why = "it is damaged or sealed with another key";
        return ReadOutcome::Failed;
    }
    std::istringstream in(*plain);
    auto values = ParseBody(in);
    if (!values) {
        why = "it is damaged";
        return ReadOutcome::Failed;
    }
    values_ = std::move(*values);
    return ReadOutcome::Read;
}

std::optional<std::string> SecureStore::Get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool SecureStore::Set(std::string_view key, std::string_view value) { return Set({{key, value}}); }

bool SecureStore::Set(std::initializer_list<std::pair<std::string_view, std::string_view>> entries) {
    // Working on a copy means that an invalid key halfway through the list, or a failed Save,
    // leaves values_ as it was. When a key is listed twice, the later value wins.
    auto next = values_;
    for (const auto& [key, value] : entries) {
        if (!ValidKey(key)) {
            engine::Debug::LogError("securestore: invalid key \"" + std::string(key) + "\"");
            return false;
        }
        next.insert_or_assign(std::string(key), std::string(value));
    }
    if (!Save(next)) return false;
    values_ = std::move(next);
    return true;
}

bool SecureStore::Remove(std::string_view key) {
    auto it = values_.find(key);
    // Removing a key that is not there succeeds without writing the file.
    if (it == values_.end()) return true;
    auto next = values_;
    // Erased by key, because the iterator found above belongs to values_ and is not valid for the
    // copy.
    next.erase(std::string(key));
    if (!Save(next)) return false;
    values_ = std::move(next);
    return true;
}

// Writes the given map, not values_, and leaves adopting it to the caller. The result depends on
// the main file alone: if that write fails the backup is not touched, and if only the backup fails
// the change still counts as saved.
bool SecureStore::Save(const std::map<std::string, std::string, std::less<>>& values) {
    std::string why;
    const auto key = DeviceKey::Load(keyFile_, true, why);
    if (!key) {
        engine::Debug::LogError("securestore: cannot seal " + file_.string() + ": " + why);
        return false;
    }
    std::string body;
    // An entry "a" with value "hi" becomes "a", a tab, "6869" and a newline. Hex lets values hold
    // any byte, including tabs and newlines.
    for (const auto& [name, value] : values) body += name + '\t' + ToHex(value) + '\n';
    const auto sealed = Seal(*key, body);
    if (!sealed) {
        engine::Debug::LogError("securestore: cannot seal " + file_.string());
        return false;
    }
    // The header stays in clear so that ReadFile can pick the version before it needs a key.
    const std::string content = std::string(Header) + '\n' + ToHex(*sealed) + '\n';
    try {
        if (unreadable_) {
            // What could not be read is not overwritten: the key it was sealed with may come back.
            const std::filesystem::path aside = file_.string() + std::string(UnreadableSuffix);
            std::error_code ec;
            std::filesystem::rename(file_, aside, ec);
            engine::Debug::LogWarning("securestore: the unreadable " + file_.string() + " is kept as " +
                                      aside.string());
            unreadable_ = false;
        }
        PrivateFile::Write(file_, content);
    } catch (const std::runtime_error& e) {
        engine::Debug::LogError(std::string("securestore: ") + e.what());
        return false;
    }
    // A second copy, so damage to one file does not cost what it holds.
    try {
        PrivateFile::Write(BackupFile(), content);
    } catch (const std::runtime_error& e) {
        engine::Debug::LogWarning(std::string("securestore: no backup: ") + e.what());
    }
    return true;
}

}  // namespace securestore
