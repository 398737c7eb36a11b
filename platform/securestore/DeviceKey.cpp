/*
 * Finds, reads and, when allowed, creates the device key file. Load reads first; if the file is
 * missing it generates a key, has Publish put it in place without replacing an existing one, and
 * reads the file again. Failures come back as text in why, with exceptions from PrivateFile caught
 * and converted.
 */
#include "platform/securestore/DeviceKey.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>

#include "platform/securestore/PrivateFile.h"

namespace securestore {

namespace {

// An unset variable and an empty one look the same to the caller, so both fall through to the next
// choice.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// Puts `key` at `file` unless a file is already there: written to a private temporary file, then linked to its
// name, which fails when the name is taken.
bool Publish(const std::filesystem::path& file, const std::string& key, std::string& why) {
    const auto folder = file.parent_path();
    std::random_device random;
    const auto temp = folder / (file.filename().string() + ".tmp" + std::to_string(random()));
    try {
        PrivateFile::Write(temp, key);
    } catch (const std::runtime_error& e) {
        why = e.what();
        return false;
    }
    const bool linked = ::link(temp.c_str(), file.c_str()) == 0;
    // Saved at once, since the unlink below may overwrite errno.
    const int error = errno;
    ::unlink(temp.c_str());
    // A taken name counts as success: another process got there first, and Load reads back its
    // key.
    if (!linked && error != EEXIST) {
        why = "cannot make " + file.string() + ": " + std::strerror(error);
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path DeviceKey::DefaultFile() {
    if (const std::string folder = Env("LUMORA_KEYSTORE_DIR"); !folder.empty())
        return std::filesystem::path(folder) / FileName;
    if (const std::string state = Env("XDG_STATE_HOME"); !state.empty())
        return std::filesystem::path(state) / "lumora" / "keystore" / FileName;
    if (const std::string home = Env("HOME"); !home.empty())
        return std::filesystem::path(home) / ".local" / "state" / "lumora" / "keystore" / FileName;
    return {};
}

std::optional<std::string> DeviceKey::Load(const std::filesystem::path& file, bool create, std::string& why) {
    if (file.empty()) {
        why = "no keystore folder is known (set LUMORA_KEYSTORE_DIR or HOME)";
        return std::nullopt;
    }
    try {
        auto key = PrivateFile::Read(file);
        // Only a missing file leads to a new key; an unreadable one throws and one of the wrong
        // size is reported below, so neither is overwritten.
        if (!key && create) {
            std::string made(Bytes, '\0');
            if (RAND_bytes(reinterpret_cast<unsigned char*>(made.data()), static_cast<int>(made.size())) != 1) {
                why = "no random bytes for a new key";
                return std::nullopt;
            }
            if (!Publish(file, made, why)) return std::nullopt;
            key = PrivateFile::Read(file);  // the one put in place, ours or another process's
        }
        // Covers a missing file with create false, and a file removed between publishing and
        // reading back.
        if (!key) {
            why = "the key file " + file.string() + " is missing";
            return std::nullopt;
        }
        // The size must be exact: 33 bytes, such as a key with a line break added, are refused
        // too.
        if (key->size() != Bytes) {
            why = "the key file " + file.string() + " holds no key of " + std::to_string(Bytes) + " bytes";
            return std::nullopt;
        }
        return key;
    } catch (const std::runtime_error& e) {
        why = e.what();
        return std::nullopt;
    }
}

}  // namespace securestore
