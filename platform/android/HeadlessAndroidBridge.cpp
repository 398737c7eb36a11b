#include "platform/android/HeadlessAndroidBridge.h"

#include <utility>

#include "platform/engine/time/FrameServices.h"

namespace android {

HeadlessAndroidBridge::HeadlessAndroidBridge() {
    frameStep_ = engine::FrameServices::Add([this] { Deliver(); });
}

HeadlessAndroidBridge::~HeadlessAndroidBridge() { engine::FrameServices::Remove(frameStep_); }

std::optional<std::string> HeadlessAndroidBridge::GetIntentDataString() {
    if (!reachable) return std::nullopt;
    return intentData;
}

void HeadlessAndroidBridge::SendMessage(std::string message) { pending_.push_back(std::move(message)); }

void HeadlessAndroidBridge::Deliver() {
    // Only the messages sent before this frame; those a receiver sends in turn wait for the next one. Most frames
    // have none (and a deque allocates as it is made).
    if (pending_.empty()) return;
    std::deque<std::string> batch;
    batch.swap(pending_);
    while (!batch.empty()) {
        std::string message = std::move(batch.front());
        batch.pop_front();
        if (receiver_) {
            MessageReceiver receiver = receiver_;
            receiver(message);
        }
    }
}

}  // namespace android
