#pragma once
// The folder name of the running platform in download addresses: "Android" on Android and on the headless
// builds, which stand in for the Android device; "OSX" and "Windows" on those systems.

#include <string>

class Utility {
public:
    static std::string GetPlatformName();
};
