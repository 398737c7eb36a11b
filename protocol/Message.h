#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ProtoMessage {

// Base of the protocol message records. It carries what every message has besides its schema fields:
// the registry key of its type and the store of fields its reader did not recognise.
class Message {
public:
    virtual ~Message() = default;

    // Registry key of the message's type, 0 to 142.
    virtual int MessageKey() const = 0;

    // The unrecognised fields, raw bytes (header and payload) in arrival order; null until the first arrives.
    // With createIfMissing an empty store is created when there is none; without it the result may be null.
    std::vector<std::uint8_t>* GetExtensionObject(bool createIfMissing);
    const std::vector<std::uint8_t>* GetExtensionObject() const;

    std::optional<std::vector<std::uint8_t>> extensionObject;

protected:
    Message() = default;
    Message(const Message&) = default;
    Message(Message&&) noexcept = default;
    Message& operator=(const Message&) = default;
    Message& operator=(Message&&) noexcept = default;
};

namespace detail {

// Deep comparison of sub-messages: both unset, or both set with equal contents.
template <class T>
bool SameMessage(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
    if (a == b) return true;
    return a && b && *a == *b;
}

template <class T>
bool SameList(const std::vector<std::shared_ptr<T>>& a, const std::vector<std::shared_ptr<T>>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!SameMessage(a[i], b[i])) return false;
    }
    return true;
}

}  // namespace detail

}  // namespace ProtoMessage
