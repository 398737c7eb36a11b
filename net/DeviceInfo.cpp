/*
 * Answers from the installed provider first, and otherwise from uname, localtime_r or a fixed
 * text. Nothing is cached, so a provider installed later takes effect at the next call.
 */
#include "net/DeviceInfo.h"

#include <sys/utsname.h>

#include <ctime>

std::string DeviceInfo::OperatingSystem() {
    if (OperatingSystemProvider) return OperatingSystemProvider();
    utsname name{};
    if (uname(&name) != 0) return "Unknown";
    return std::string(name.sysname) + " " + name.release;
}

std::string DeviceInfo::DeviceModel() {
    if (DeviceModelProvider) return DeviceModelProvider();
    utsname name{};
    if (uname(&name) != 0) return "Unknown";
    return name.machine;
}

std::string DeviceInfo::DeviceType() {
    if (DeviceTypeProvider) return DeviceTypeProvider();
    return "Desktop";
}

long DeviceInfo::UtcOffsetSeconds() {
    if (UtcOffsetSecondsProvider) return UtcOffsetSecondsProvider();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // At two hours east of UTC the result is 7200; a failed conversion counts as UTC itself.
    if (localtime_r(&now, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

void DeviceInfo::ResetProviders() {
    OperatingSystemProvider = nullptr;
    DeviceModelProvider = nullptr;
    DeviceTypeProvider = nullptr;
    UtcOffsetSecondsProvider = nullptr;
}
