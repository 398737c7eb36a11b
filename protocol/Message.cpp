/*
 * Gives access to the store inside the message itself, so the pointers last no longer than that
 * store does.
 */
#include "protocol/Message.h"

namespace ProtoMessage {

std::vector<std::uint8_t>* Message::GetExtensionObject(bool createIfMissing) {
    if (!extensionObject && createIfMissing) extensionObject.emplace();
    return extensionObject ? &*extensionObject : nullptr;
}

const std::vector<std::uint8_t>* Message::GetExtensionObject() const {
    return extensionObject ? &*extensionObject : nullptr;
}

}  // namespace ProtoMessage
