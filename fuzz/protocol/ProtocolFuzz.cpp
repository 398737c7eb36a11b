// Fuzzes the protocol readers. The first input byte picks the message type (143 picks the text mode), the rest is
// the payload. Any input must either decode or fail with DecodeError; a decoded message must encode to bytes
// that decode again and encode to the same bytes.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "protocol/DecodeError.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessageTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int key = data[0] % (ProtoMessage::kMessageTypeCount + 1);
    const std::span<const std::uint8_t> payload(data + 1, size - 1);

    if (key == ProtoMessage::kMessageTypeCount) {
        try {
            const auto text = ProtoLoader::DeserializeObject<std::string>(payload);
            if (text && text->size() >= payload.size()) std::abort();
        } catch (const ProtoMessage::DecodeError&) {}
        return 0;
    }

    ProtoMessage::VisitMessageType(key, [&]<class T>() {
        std::shared_ptr<T> message;
        try {
            message = ProtoLoader::DeserializeObject<T>(payload);
        } catch (const ProtoMessage::DecodeError&) {
            return;
        }
        if (!message) std::abort();
        const std::vector<std::uint8_t> once = ProtoLoader::SerializeObject(*message);
        const auto again = ProtoLoader::DeserializeObject<T>(once);  // must not fail: our own bytes
        if (ProtoLoader::SerializeObject(*again) != once) std::abort();
    });
    return 0;
}
