#pragma once
// The readable XML of a protocol message for log lines, with secrets and personal data masked: the login
// request's identity (device id, social id, name, e-mail, picture), the zone reply's e-mail, social id and
// session, and the purchase reports' receipt data, signatures, order ids and purchase tokens. A masked value
// reads "***"; an empty one stays empty. Log lines and the uploaded user log only ever see this form.

#include <string>

#include "protocol/ProtoMessageFwd.h"

class LogRedaction {
public:
    static constexpr const char* Mask = "***";

    // The masked XML text of the message; an empty text for none.
    static std::string MessageXml(const ProtoMessage::Message* message);
};
