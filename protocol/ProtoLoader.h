#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "protocol/Message.h"
#include "protocol/ProtoMessageSerializer.h"
#include "protocol/WireInput.h"
#include "protocol/WireOutput.h"

// The entry points between protocol messages and their bytes.
//   auto bytes = ProtoLoader::SerializeObject(request);
//   std::shared_ptr<ProtoMessage::SpinResp> reply = ProtoLoader::DeserializeObject<ProtoMessage::SpinResp>(bytes);
//   std::optional<std::string> text = ProtoLoader::DeserializeObject<std::string>(bytes);
//   ProtoLoader::DeserializeInto(*reply, bytes);  // the same reply, read again into its own storage
// Decoding failures raise ProtoMessage::DecodeError; no partial message is returned.
class ProtoLoader {
public:
    // The encoding of the message as one top-level message. The message is only read.
    template <class T>
    requires std::derived_from<T, ProtoMessage::Message>
    static std::vector<std::uint8_t> SerializeObject(const T& message) {
        if constexpr (std::is_same_v<T, ProtoMessage::Message>) {
            return SerializeAny(message);
        } else {
            ProtoMessage::WireOutput output;
            ProtoMessageSerializer::Write(message, output);
            return output.Take();
        }
    }

    // The whole array read as one new message of type T; an empty array gives a message with all defaults.
    template <class T>
    requires std::derived_from<T, ProtoMessage::Message>
    static std::shared_ptr<T> DeserializeObject(std::span<const std::uint8_t> bytes) {
        ProtoMessage::WireInput input(bytes);
        return ProtoMessageSerializer::Read<T>(std::shared_ptr<T>(), input);
    }

    // The whole array read into an existing message, which afterwards equals what DeserializeObject gives for
    // the same bytes: every field the bytes lack is back at its default, lists hold only the entries read,
    // sub-messages the bytes lack are unset. The message keeps its storage for reuse: list and text capacity,
    // and every sub-message (also list entries) that nothing else holds, which is read into instead of a new
    // one. A sub-message that something else also holds (use_count() above 1) is never written to: it is let
    // go and a new one takes its place, so a holder of it sees no change. The message itself is the caller's:
    // whoever else holds it sees it change.
    // The same rules, limits and errors as DeserializeObject; after a DecodeError the message holds the
    // defaults of a new message (list and text capacity kept, sub-messages let go), not a part of the bytes.
    template <class T>
    requires std::derived_from<T, ProtoMessage::Message>
    static void DeserializeInto(T& message, std::span<const std::uint8_t> bytes) {
        static_assert(!std::is_abstract_v<T>, "DeserializeInto reads into a message of a known type");
        try {
            ProtoMessage::WireInput input(bytes);
            ProtoMessageSerializer::Replace(message, input);
        } catch (...) {
            ProtoMessage::WireInput none(bytes.data(), 0);
            ProtoMessageSerializer::Replace(message, none);
            throw;
        }
    }

    // Text mode: the text held in field 1 of the payload (the last one when it occurs more than once);
    // absent when there is no field 1, which is not the same as an empty text.
    template <class T>
    requires std::same_as<T, std::string>
    static std::optional<std::string> DeserializeObject(std::span<const std::uint8_t> bytes) {
        return DeserializeText(bytes);
    }

private:
    static std::vector<std::uint8_t> SerializeAny(const ProtoMessage::Message& message);
    static std::optional<std::string> DeserializeText(std::span<const std::uint8_t> bytes);
};
