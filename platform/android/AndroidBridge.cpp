#include "platform/android/AndroidBridge.h"

#include <utility>

#include "platform/android/HeadlessAndroidBridge.h"
#include "platform/engine/core/Installed.h"

namespace android {

AndroidBridge& AndroidBridge::Current() { return engine::Installed<AndroidBridge, HeadlessAndroidBridge>::Current(); }

void AndroidBridge::Install(std::shared_ptr<AndroidBridge> bridge) {
    engine::Installed<AndroidBridge, HeadlessAndroidBridge>::Install(std::move(bridge));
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
