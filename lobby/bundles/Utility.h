#pragma once
// Platform names in bundle addresses. The headless builds stand in for the Android device, as the rest of the app
// does (::Utility::GetPlatformName).

#include <optional>
#include <string>

namespace AssetBundles {

enum class RuntimePlatform {
    Android,
    IPhonePlayer,
    OSXPlayer,
    WindowsPlayer,
    WebGLPlayer,
    WSAPlayerX86,
    WSAPlayerX64,
    WSAPlayerARM,
    OSXEditor,
    WindowsEditor,
    LinuxPlayer,
    LinuxEditor,
};

class Utility {
public:
    static constexpr RuntimePlatform RunningPlatform = RuntimePlatform::Android;

    // The running platform's name; none on platforms without bundles.
    static std::optional<std::string> GetPlatformName();
    static std::optional<std::string> GetPlatformForAssetBundles(RuntimePlatform platform);
};

}  // namespace AssetBundles
