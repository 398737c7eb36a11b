/*
 * Stores what Init is given and answers through that receiver, which must be set before Start or
 * OpenWithLink can reach anyone.
 */
#include "platform/attribution/HeadlessAttributionSdk.h"

namespace attribution {

void HeadlessAttributionSdk::Init(const std::string& key, const std::string& id, ConversionReceiver* receiver) {
    devKey = key;
    appId = id;
    receiver_ = receiver;
}

void HeadlessAttributionSdk::Start() {
    started = true;
    if (receiver_ == nullptr) return;
    // The error wins when both are set, so one Start makes at most one callback.
    if (conversionError)
        receiver_->onConversionDataFail(*conversionError);
    else if (conversionData)
        receiver_->onConversionDataSuccess(*conversionData);
}

void HeadlessAttributionSdk::OpenWithLink(const std::string& attributionData) {
    if (receiver_ != nullptr) receiver_->onAppOpenAttribution(attributionData);
}

}  // namespace attribution
