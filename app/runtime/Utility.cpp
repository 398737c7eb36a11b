#include "app/runtime/Utility.h"

std::string Utility::GetPlatformName() {
#if defined(__APPLE__)
    return "OSX";
#elif defined(_WIN32)
    return "Windows";
#else
    // Android, and the headless builds that stand in for the Android device.
    return "Android";
#endif
}
