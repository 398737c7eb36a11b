#pragma once
// An Android plug-in without a device: every answer is a field the driver or a test sets, and SendMessage plays
// the native side sending a text message to the app (delivered during the next frame, in the order sent, to the
// receiver set at that time; with no receiver it is dropped, as the native side's message to a missing object
// is). While `reachable` is false the plug-in cannot start: InitContext reports false and the intent has no data.
// With `onAndroid` false it plays a machine that is not an Android device. Review and Feedback are counted and
// kept.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/android/AndroidBridge.h"

namespace android {

class HeadlessAndroidBridge : public AndroidBridge {
public:
    HeadlessAndroidBridge();
    ~HeadlessAndroidBridge() override;
    HeadlessAndroidBridge(const HeadlessAndroidBridge&) = delete;
    HeadlessAndroidBridge& operator=(const HeadlessAndroidBridge&) = delete;

    bool onAndroid = true;
    bool reachable = true;
    std::optional<std::string> intentData;
    std::string packageName = "com.quintaro.slots";
    std::string appVersion = "1.0.0.0";
    std::string country = "US";
    std::string language = "en";
    std::string androidOSVersion = "13";
    std::string androidOSModel = "Headless";
    std::string deviceId = "headless-device";
    std::string resolution = "1920x1080";
    std::string operatingSystem = "Android OS 13 / API-33";
    android::DeviceType deviceType = android::DeviceType::Handheld;
    std::string deviceModel = "Lumora Headless";

    bool IsAndroid() override { return onAndroid; }
    bool InitContext() override { return reachable; }
    std::optional<std::string> GetIntentDataString() override;
    std::string PackageName() override { return packageName; }
    std::string AppVersion() override { return appVersion; }
    std::string Country() override { return country; }
    std::string Language() override { return language; }
    std::string AndroidOSVersion() override { return androidOSVersion; }
    std::string AndroidOSModel() override { return androidOSModel; }
    std::string DeviceId() override { return deviceId; }
    std::string Resolution() override { return resolution; }
    std::string OperatingSystem() override { return operatingSystem; }
    android::DeviceType DeviceType() override { return deviceType; }
    std::string DeviceModel() override { return deviceModel; }

    class Mail {
    public:
        std::string email;
        std::string subject;
        std::string body;
    };
    int reviews = 0;
    std::vector<Mail> mails;
    void Review() override { ++reviews; }
    void Feedback(const std::string& email, const std::string& subject, const std::string& body) override {
        mails.push_back({email, subject, body});
    }

    void SetMessageReceiver(MessageReceiver receiver) override { receiver_ = std::move(receiver); }

    // The native side sends `message` to the app.
    void SendMessage(std::string message);
    std::size_t pendingMessages() const { return pending_.size(); }

private:
    void Deliver();

    MessageReceiver receiver_;
    std::deque<std::string> pending_;
    int frameStep_ = 0;
};

}  // namespace android
