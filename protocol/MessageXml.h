#pragma once

#include <string>

#include "protocol/Message.h"

namespace ProtoMessage {

// A readable XML form of a message for log lines: root element named after the message type, one element
// per field named after it, a list as a run of sibling elements, unset sub-messages left out.
// It is for reading only and never goes to the server.
std::string ToXmlText(const Message& message);

}  // namespace ProtoMessage
