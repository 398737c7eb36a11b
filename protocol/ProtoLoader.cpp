/*
 * Covers the cases that need no compile-time message type: writing a message known only by its
 * base class, through its registry key, and reading the bare text of field 1.
 */
#include "protocol/ProtoLoader.h"

#include <stdexcept>
#include <typeinfo>

namespace {
constexpr std::uint32_t kTextFieldHeader = (1u << 3) | 2u;
}

std::vector<std::uint8_t> ProtoLoader::SerializeAny(const ProtoMessage::Message& message) {
    ProtoMessageSerializer serializer;
    // typeid on a reference to a polymorphic class gives the object's actual type, not Message.
    const int key = serializer.GetKeyImpl(typeid(message));
    if (key < 0) throw std::invalid_argument(std::string("not a protocol message type: ") + typeid(message).name());
    ProtoMessage::WireOutput output;
    serializer.Serialize(key, message, output);
    return output.Take();
}

std::optional<std::string> ProtoLoader::DeserializeText(std::span<const std::uint8_t> bytes) {
    ProtoMessage::WireInput input(bytes);
    std::optional<std::string> text;
    while (!input.AtEnd()) {
        const std::uint32_t tag = input.ReadTag();
        if (tag == kTextFieldHeader) {
            // Set before reading, so a field 1 of length zero gives an empty text rather than
            // none.
            if (!text) text.emplace();
            input.ReadString(*text);
        } else {
            input.SkipField(tag);
        }
    }
    return text;
}
