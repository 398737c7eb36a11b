#pragma once
// The app's Android plug-in as the rest of the client reaches it: answers about the device and the installation,
// the data string of the intent that opened the app (a link), and the text messages the native side sends to
// the app while it runs. The program and the tests install the implementation at start (Install); until then a
// HeadlessAndroidBridge with its defaults answers.
//
// Every call is made on the main thread. Messages from the native side are delivered on the main thread, during
// a frame, to the receiver set with SetMessageReceiver (one receiver; a new one replaces it).

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace android {

enum class DeviceType { Unknown, Handheld, Console, Desktop };

class AndroidBridge {
public:
    using MessageReceiver = std::function<void(const std::string& message)>;

    virtual ~AndroidBridge() = default;

    // Whether the client runs on an Android device at all; off Android nothing below is asked.
    virtual bool IsAndroid() = 0;
    // Whether the plug-in can be reached (the activity exists and the plug-in object was made).
    virtual bool InitContext() = 0;
    // The data string of the intent that started the app; none when it has no data.
    virtual std::optional<std::string> GetIntentDataString() = 0;

    // The plug-in's answers ("packageName", "appVersion", "getCountry", "getLanguage", "getAndroidOSVersion",
    // "getAndroidOSModel", "getDeviceId", "getResolution").
    virtual std::string PackageName() = 0;
    virtual std::string AppVersion() = 0;
    virtual std::string Country() = 0;
    virtual std::string Language() = 0;
    virtual std::string AndroidOSVersion() = 0;
    virtual std::string AndroidOSModel() = 0;
    virtual std::string DeviceId() = 0;
    virtual std::string Resolution() = 0;

    // What the system reports of the device: the operating system's description, the kind of device and its
    // model.
    virtual std::string OperatingSystem() = 0;
    virtual android::DeviceType DeviceType() = 0;
    virtual std::string DeviceModel() = 0;

    // The plug-in's "Review" (the store's review flow) and "Feedback" (a mail to the address with the subject and
    // body).
    virtual void Review() = 0;
    virtual void Feedback(const std::string& email, const std::string& subject, const std::string& body) = 0;

    virtual void SetMessageReceiver(MessageReceiver receiver) = 0;

    static AndroidBridge& Current();
    // Replaces the current implementation; null restores a fresh HeadlessAndroidBridge.
    static void Install(std::shared_ptr<AndroidBridge> bridge);
};

// "Unknown", "Handheld", "Console" or "Desktop".
const char* ToString(DeviceType type);

}  // namespace android
