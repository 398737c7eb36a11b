#pragma once
// Named values in the device's preferences store under a root name, with the list of keys this storage wrote.
//
// Layout in the store (all values strings):
//   <root>/<key>   a record: Security::Encrypt(SerializerHelper::Serialize(record)); a byte stream: its bytes as is
//   <root>/__k__   the key list, the keys joined with "|" in the order first written (no escaping)
// The key list is read once, by the constructor, and written only by Save. A value set after the last Save is in
// the store, but after a restart it is invisible to Get until a Save has listed its key. Save puts the key list
// and every value set before it in the store and writes the store to disk in one atomic step, so a value and its
// listing reach the disk together: a crash leaves either the previous pair or the new one.
//
// Reading never fails towards the caller: an unlisted key gives the default, damaged text gives null (and the reason,
// when asked for). Writing passes failures of serialisation to the caller; a store that could not reach the disk is
// logged and reported by Save, and what was set stays in memory for the next Save to write. Main thread only.

#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/player/ISerializable.h"
#include "app/player/SerializerHelper.h"

class Storage {
public:
    static constexpr std::string_view KeyPathConstant = "__k__";

    explicit Storage(std::string root);

    const std::string& Root() const { return _root; }
    const std::string& KeyPath() const { return _keyPath; }
    const std::vector<std::string>& KeyList() const { return _keyList; }

    // True when the key list holds the key; the preferences store itself is not asked.
    bool Contains(const std::string& key) const;

    // T is a record class (derived from ISerializable) or std::istream (a byte stream over the stored text).
    // A listed key whose text does not read gives null, and `why` (when given) the reason.
    template <class T>
    std::shared_ptr<T> Get(const std::string& key, std::shared_ptr<T> defaultValue = nullptr,
                           std::string* why = nullptr) const {
        if (!Contains(key)) return defaultValue;
        return ReadFromIsolatedStorage<T>(key, why);
    }

    // Writes the value (nothing for null) and lists the key when it is new. A key must not contain "|"
    // (std::invalid_argument).
    template <class T>
    requires(std::is_base_of_v<ISerializable, T> ||
             std::is_base_of_v<std::istream, T>) void Set(const std::string& key, const std::shared_ptr<T>& value) {
        CheckKey(key);
        if constexpr (std::is_base_of_v<std::istream, T>) {
            WriteToIsolatedStorage(key, static_cast<std::istream*>(value.get()));
        } else {
            WriteToIsolatedStorage(key, static_cast<const ISerializable*>(value.get()));
        }
        if (!Contains(key)) _keyList.push_back(key);
    }

    // Deletes a listed key's value and unlists it; failures are swallowed.
    void Remove(const std::string& key);
    // Deletes every listed value and empties the list; a failure on one key does not stop the others.
    void Clear();
    // Stores the key list and writes the preferences store to disk (one atomic file write). False, logged, when the
    // store could not be written (a full disk, a read-only data folder): the values stay in memory and the next
    // Save writes them.
    bool Save();

    void WriteToIsolatedStorage(const std::string& key, const ISerializable* value);
    // Rewinds the stream and stores everything it holds, read in blocks of 4096 bytes.
    void WriteToIsolatedStorage(const std::string& key, std::istream* value);

    template <class T>
    std::shared_ptr<T> ReadFromIsolatedStorage(const std::string& key, std::string* why = nullptr) const {
        if constexpr (std::is_same_v<T, std::istream>) {
            return ReadStream(key);
        } else {
            static_assert(std::is_base_of_v<ISerializable, T>, "Storage holds records and byte streams");
            try {
                const auto xml = ReadDecoded(key);
                if (!xml) {
                    if (why) *why = "the stored text is not an encoded record";
                    return nullptr;
                }
                auto record = std::make_shared<T>();
                if (!SerializerHelper::DeserializeInto(*record, *xml, why)) return nullptr;
                return record;
            } catch (const std::exception& e) {
                if (why) *why = e.what();
                return nullptr;
            } catch (...) {
                if (why) *why = "reading the record failed";
                return nullptr;
            }
        }
    }

private:
    std::string FullKey(const std::string& key) const;
    static void CheckKey(const std::string& key);
    // Deletes the key's value from the store; a failure is logged and the caller goes on.
    void DeleteValue(const std::string& key) const;
    std::shared_ptr<std::istream> ReadStream(const std::string& key) const;
    std::optional<std::string> ReadDecoded(const std::string& key) const;

    std::string _root;
    std::string _keyPath;
    std::vector<std::string> _keyList;
};
