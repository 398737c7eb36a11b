#pragma once
// The app's own Android plug-in (com.apputilites.AndroidPackageManager) as the rest of the app asks it: device and
// installation answers, the data string of the intent that opened the app, the store review and the feedback
// mail. Every getter first makes the bridge ready (initContext) and answers its fixed default when that fails;
// off Android nothing is asked of the plug-in:
//   GetIntentData ""            GetPackageName "Unknown"    GetAppVersion "1.0.0.0"
//   GetCountry, GetLanguage, GetAndroidOSVersion, GetPhoneInfo, GetDeviceId, GetResolution: "unknown"
// Off Android RateUs opens the store page and ContactUs the mail link; the caller escapes the mail's three texts
// for a URL. Main thread only.

#include <string>

class AndroidNative {
public:
    static constexpr const char* PackageId = "com.quintaro.slots";
    static constexpr const char* StorePageUrl = "market://details?id=";

    // True when the plug-in can be asked (on Android, with a current activity).
    static bool initContext();
    static std::string GetIntentData();
    static std::string GetPackageName();
    static std::string GetAppVersion();
    static std::string GetCountry();
    static std::string GetLanguage();
    static std::string GetAndroidOSVersion();
    // The OS version, model and device id joined by "-".
    static std::string GetPhoneInfo();
    static std::string GetDeviceId();
    static std::string GetResolution();
    static void RateUs();
    static void ContactUs(const std::string& email, const std::string& subject, const std::string& body);
};

// The placeholder for opening the app's system settings page.
class PackageNative {
public:
    static void OpenAppSetting();
};
