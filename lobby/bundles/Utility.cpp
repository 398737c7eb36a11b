/*
 * Maps a platform value to the name used in bundle addresses.
 */
#include "lobby/bundles/Utility.h"

namespace AssetBundles {

std::optional<std::string> Utility::GetPlatformName() { return GetPlatformForAssetBundles(RunningPlatform); }

std::optional<std::string> Utility::GetPlatformForAssetBundles(RuntimePlatform platform) {
    switch (platform) {
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "iOS";
    case RuntimePlatform::OSXPlayer: return "OSX";
    case RuntimePlatform::WindowsPlayer: return "Windows";
    case RuntimePlatform::WebGLPlayer: return "WebGL";
    // The three store architectures share one name.
    case RuntimePlatform::WSAPlayerX86:
    case RuntimePlatform::WSAPlayerX64:
    case RuntimePlatform::WSAPlayerARM: return "WindowsStoreApps";
    // The editor and Linux values end here and give no name, so a caller must test the result
    // before building an address.
    default: return std::nullopt;
    }
}

}  // namespace AssetBundles
