/*
 * Answers the app's questions about device and installation through the Android bridge and keeps
 * no state of its own. The plain getters share one helper that holds the readiness check and the
 * fallback, while RateUs and ContactUs first choose by platform and only then check readiness. The
 * bridge is fetched and made ready anew for every question.
 */
#include "services/android/AndroidNative.h"

#include <exception>
#include <functional>

#include "app/log/Debugger.h"
#include "platform/android/AndroidBridge.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/device/Application.h"

namespace {

constexpr const char* kUnknown = "unknown";

// The question runs only once the bridge is ready. An exception from the question itself passes to
// the caller, as only those from InitContext are caught, and an empty answer is returned as it is,
// not replaced by the fallback.
std::string Ask(const std::function<std::string(android::AndroidBridge&)>& question, const char* fallback) {
    if (!AndroidNative::initContext()) return fallback;
    return question(android::AndroidBridge::Current());
}

}  // namespace

bool AndroidNative::initContext() {
    android::AndroidBridge& bridge = android::AndroidBridge::Current();
    // Being off Android is an ordinary case and stays silent; on Android a missing activity or an
    // exception is logged on every call that meets it.
    if (!bridge.IsAndroid()) return false;
    try {
        if (bridge.InitContext()) return true;
        engine::Debug::LogError("Current activity not found.");
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Current activity Error") + e.what());
    }
    return false;
}

std::string AndroidNative::GetIntentData() {
    if (!initContext()) return std::string();
    // An intent without data also gives an empty string, so callers cannot tell it from a bridge
    // that was not ready.
    const std::string data = android::AndroidBridge::Current().GetIntentDataString().value_or(std::string());
    AppUtilities::Debugger::Warn("AndroidNative GetIntentData {0}", data);
    return data;
}

std::string AndroidNative::GetPackageName() {
    return Ask([](auto& b) { return b.PackageName(); }, "Unknown");
}
std::string AndroidNative::GetAppVersion() {
    return Ask([](auto& b) { return b.AppVersion(); }, "1.0.0.0");
}
std::string AndroidNative::GetCountry() {
    return Ask([](auto& b) { return b.Country(); }, kUnknown);
}
std::string AndroidNative::GetLanguage() {
    return Ask([](auto& b) { return b.Language(); }, kUnknown);
}
std::string AndroidNative::GetAndroidOSVersion() {
    return Ask([](auto& b) { return b.AndroidOSVersion(); }, kUnknown);
}
std::string AndroidNative::GetPhoneInfo() {
    // Version 13, model M1 and id abc give "13-M1-abc". A part may contain a dash itself, so the
    // text cannot be split back reliably.
    return Ask([](auto& b) { return b.AndroidOSVersion() + "-" + b.AndroidOSModel() + "-" + b.DeviceId(); }, kUnknown);
}
std::string AndroidNative::GetDeviceId() {
    return Ask([](auto& b) { return b.DeviceId(); }, kUnknown);
}
std::string AndroidNative::GetResolution() {
    return Ask([](auto& b) { return b.Resolution(); }, kUnknown);
}

void AndroidNative::RateUs() {
    if (android::AndroidBridge::Current().IsAndroid()) {
        // On Android a failed initContext ends in doing nothing; the return keeps it from falling
        // through to the URL meant for other platforms.
        if (initContext()) android::AndroidBridge::Current().Review();
        return;
    }
    engine::Application::OpenURL(std::string(StorePageUrl) + PackageId);
}

// Chooses the platform as RateUs does. The three texts go on exactly as given in both branches.
void AndroidNative::ContactUs(const std::string& email, const std::string& subject, const std::string& body) {
    if (android::AndroidBridge::Current().IsAndroid()) {
        if (initContext()) android::AndroidBridge::Current().Feedback(email, subject, body);
        return;
    }
    engine::Application::OpenURL("mailto:" + email + "?subject=" + subject + "&body=" + body);
}

void PackageNative::OpenAppSetting() {
    AppUtilities::Debugger::Warn("PackageManager.OpenAppSetting() is not implement.");
}
