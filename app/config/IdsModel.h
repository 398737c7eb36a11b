#pragma once
// The build's constants: title, version and package. The identifiers and keys of outside services and the
// social, support and privacy addresses are settings of the build, read from the built-in resource
// "Data/IdsSetting" (a JSON object of name to text) on first use; a missing name gives "". They are handed to
// the services that need them and are never written to a log.

#include <cstdint>
#include <string>
#include <string_view>

class IdsModel {
public:
    static constexpr std::string_view GameName = "Quintaro";
    // The project's version (the top CMakeLists.txt), which the programs print with --version.
    static constexpr std::string_view Version = "4.47.0";
    static constexpr std::int32_t VersionInt = 4470;
    static constexpr std::string_view PackName = "com.quintaro.slots";
    static constexpr std::string_view AppId = "com.quintaro.slots";

    static constexpr std::string_view SettingResource = "Data/IdsSetting";

    // In the order the build lists them.
    static std::string FacebookAppId();
    static std::string IronSourceAppKey();
    static std::string VideoAdAppId();
    static std::string NativeAdId();
    static std::string NativeAdId2();
    static std::string InterstitialId();
    static std::string InterstitialId2();
    static std::string AppsFlyerDevKey();
    static std::string CrashReporterAppId();
    static std::string FacebookPage();
    static std::string SupportUrl();
    static std::string PrivacyUrl();

    // Reads the setting resource again (tests and a changed assets root).
    static void Reload();
};
