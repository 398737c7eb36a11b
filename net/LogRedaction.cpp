/*
 * Picks the fields to mask by message key and masks them on a copy, so the message being sent or
 * handled keeps its real values.
 */
#include "net/LogRedaction.h"

#include "protocol/MessageXml.h"
#include "protocol/ProtoMessages.h"

namespace {

// The mask has one fixed length, so a 4-character id and a 40-character id look the same in the
// log.
void MaskValue(std::string& value) {
    if (!value.empty()) value = LogRedaction::Mask;
}

template <class T, class F>
std::string MaskedCopy(const ProtoMessage::Message& message, F mask) {
    // The cast checks nothing at run time: T must be the type whose kMessageKey matched in the
    // switch, or the behaviour is undefined.
    T copy = static_cast<const T&>(message);
    mask(copy);
    return ProtoMessage::ToXmlText(copy);
}

}  // namespace

std::string LogRedaction::MessageXml(const ProtoMessage::Message* message) {
    if (message == nullptr) return {};
    using namespace ProtoMessage;
    switch (message->MessageKey()) {
    case LoginReq::kMessageKey:
        return MaskedCopy<LoginReq>(*message, [](LoginReq& m) {
            MaskValue(m.device_id);
            MaskValue(m.sns_user_id);
            MaskValue(m.name);
            MaskValue(m.email);
            MaskValue(m.avatar);
        });
    case JoinZoneResp::kMessageKey:
        return MaskedCopy<JoinZoneResp>(*message, [](JoinZoneResp& m) {
            MaskValue(m.email);
            MaskValue(m.sns_user_id);
            MaskValue(m.session_id);
        });
    case OrderReq::kMessageKey:
        return MaskedCopy<OrderReq>(*message, [](OrderReq& m) {
            MaskValue(m.data);
            MaskValue(m.signature);
            MaskValue(m.order_id);
        });
    case OrderResp::kMessageKey:
        return MaskedCopy<OrderResp>(*message, [](OrderResp& m) { MaskValue(m.purchaseToken); });
    case HuaWeiOrderReq2::kMessageKey:
        return MaskedCopy<HuaWeiOrderReq2>(*message, [](HuaWeiOrderReq2& m) {
            MaskValue(m.order_serial);
            MaskValue(m.order_id);
            MaskValue(m.content);
            MaskValue(m.sign);
        });
    case HuaWeiOrderResp::kMessageKey:
        return MaskedCopy<HuaWeiOrderResp>(*message, [](HuaWeiOrderResp& m) { MaskValue(m.order_serial); });
    // Messages without a case are written as they are, so a new type that carries personal data
    // needs a case above.
    default: return ToXmlText(*message);
    }
}
