/*
 * Bridges a message type known only at run time to code that needs it at compile time: the helpers
 * pass a templated lambda to VisitMessageType, which supplies the type as T. Results come back
 * through a captured local, so a pointer stays null unless the lambda runs.
 */
#include "ProtocolTestSupport.h"

namespace protocol_test {

std::shared_ptr<ProtoMessage::Message> Decode(int key, std::span<const std::uint8_t> bytes) {
    std::shared_ptr<ProtoMessage::Message> out;
    ProtoMessage::VisitMessageType(key, [&]<class T>() { out = ProtoLoader::DeserializeObject<T>(bytes); });
    return out;
}

void DecodeInto(ProtoMessage::Message& message, std::span<const std::uint8_t> bytes) {
    ProtoMessage::VisitMessageType(message.MessageKey(),
                                   [&]<class T>() { ProtoLoader::DeserializeInto(static_cast<T&>(message), bytes); });
}

std::shared_ptr<ProtoMessage::Message> New(int key) {
    std::shared_ptr<ProtoMessage::Message> out;
    ProtoMessage::VisitMessageType(key, [&]<class T>() { out = std::make_shared<T>(); });
    return out;
}

bool Same(const ProtoMessage::Message& a, const ProtoMessage::Message& b) {
    // Both casts below use a's type, so differing keys must return here first.
    if (a.MessageKey() != b.MessageKey()) return false;
    bool same = false;
    ProtoMessage::VisitMessageType(a.MessageKey(),
                                   [&]<class T>() { same = static_cast<const T&>(a) == static_cast<const T&>(b); });
    return same;
}

}  // namespace protocol_test
