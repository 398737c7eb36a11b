/*
 * Puts records and byte streams into the preferences store under the root name and keeps the list
 * of written keys in memory. Set and Get in the header check the key and the list, then use the
 * write and read functions here. Values go to the store at once, while the list follows only in
 * Save.
 */
#include "app/player/Storage.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "app/log/Debugger.h"
#include "app/player/Security.h"
#include "platform/engine/device/PlayerPrefs.h"

namespace {

// Relies on CheckKey having refused keys with a bar, since SplitKeys cuts at each one.
std::string JoinKeys(const std::vector<std::string>& keys) {
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) text += '|';
        text += keys[i];
    }
    return text;
}

// The text after the last bar is a key too: "a|b" gives "a", then "b" from the branch that finds
// no further bar.
std::vector<std::string> SplitKeys(const std::string& text) {
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        if (bar == std::string::npos) {
            keys.push_back(text.substr(start));
            return keys;
        }
        keys.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
}

}  // namespace

Storage::Storage(std::string root) : _root(std::move(root)) {
    // Built from _root, as `root` has been moved from by now.
    _keyPath = _root + "/" + std::string(KeyPathConstant);
    if (engine::PlayerPrefs::HasKey(_keyPath)) _keyList = SplitKeys(engine::PlayerPrefs::GetString(_keyPath));
}

bool Storage::Contains(const std::string& key) const {
    return std::find(_keyList.begin(), _keyList.end(), key) != _keyList.end();
}

std::string Storage::FullKey(const std::string& key) const { return _root + "/" + key; }

void Storage::CheckKey(const std::string& key) {
    if (key.find('|') != std::string::npos) throw std::invalid_argument("storage key holds '|': " + key);
}

void Storage::Remove(const std::string& key) {
    const auto found = std::find(_keyList.begin(), _keyList.end(), key);
    if (found == _keyList.end()) return;
    // The value goes first, because `key` may refer to a string inside the list, which erase would
    // overwrite or destroy.
    DeleteValue(key);
    _keyList.erase(found);
}

void Storage::Clear() {
    for (const std::string& key : _keyList) DeleteValue(key);
    _keyList.clear();
}

void Storage::DeleteValue(const std::string& key) const {
    // The store throws only when memory runs out; the key leaves the list all the same, so the value is unlisted.
    try {
        engine::PlayerPrefs::DeleteKey(FullKey(key));
    } catch (const std::exception& e) {
        AppUtilities::Debugger::Error("Storage {0}: the value of {1} could not be deleted ({2}); it is no longer listed",
                                      _root, key, e.what());
    }
}

bool Storage::Save() {
    engine::PlayerPrefs::SetString(_keyPath, JoinKeys(_keyList));
    if (engine::PlayerPrefs::Save()) return true;
    AppUtilities::Debugger::Error(
        "Storage {0}: the preferences store could not be written; the values stay in memory "
        "and the next save tries again",
        _root);
    return false;
}

void Storage::WriteToIsolatedStorage(const std::string& key, const ISerializable* value) {
    if (value == nullptr) return;
    engine::PlayerPrefs::SetString(FullKey(key), Security::Encrypt(SerializerHelper::Serialize(*value)));
}

void Storage::WriteToIsolatedStorage(const std::string& key, std::istream* value) {
    if (value == nullptr) return;
    // A stream already read to its end carries a fail state, and seekg would then do nothing.
    value->clear();
    value->seekg(0);
    std::string text;
    char block[4096];
    // A short last block makes read fail but still counts: 5000 bytes arrive as 4096, then 904,
    // and the next read gets 0 and ends the loop.
    while (value->read(block, sizeof block) || value->gcount() > 0) {
        text.append(block, static_cast<std::size_t>(value->gcount()));
    }
    engine::PlayerPrefs::SetString(FullKey(key), text);
}

std::shared_ptr<std::istream> Storage::ReadStream(const std::string& key) const {
    try {
        // The returned stream holds its own copy of the text, so a later Set under the key does
        // not change it.
        return std::make_shared<std::istringstream>(engine::PlayerPrefs::GetString(FullKey(key)));
    } catch (const std::exception& e) {
        AppUtilities::Debugger::Error("Storage {0}: the value of {1} could not be read ({2})", _root, key, e.what());
        return nullptr;
    }
}

// Exceptions pass through to ReadFromIsolatedStorage, which turns them into null and a reason.
std::optional<std::string> Storage::ReadDecoded(const std::string& key) const {
    return Security::Decrypt(engine::PlayerPrefs::GetString(FullKey(key)));
}
