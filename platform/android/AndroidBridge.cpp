#include "platform/android/AndroidBridge.h"

#include <utility>

#include "platform/android/HeadlessAndroidBridge.h"

namespace android {
namespace {

std::shared_ptr<AndroidBridge>& Slot() {
    static std::shared_ptr<AndroidBridge> current = std::make_shared<HeadlessAndroidBridge>();
    return current;
}

}  // namespace

AndroidBridge& AndroidBridge::Current() { return *Slot(); }

void AndroidBridge::Install(std::shared_ptr<AndroidBridge> bridge) {
    Slot() = bridge ? std::move(bridge) : std::make_shared<HeadlessAndroidBridge>();
}

const char* ToString(DeviceType type) {
    switch (type) {
    case DeviceType::Handheld: return "Handheld";
    case DeviceType::Console: return "Console";
    case DeviceType::Desktop: return "Desktop";
    case DeviceType::Unknown: break;
    }
    return "Unknown";
}

}  // namespace android
