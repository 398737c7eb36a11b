/*
 * Default device answers taken from the system's C library, with "Unknown" or 0 when a call fails.
 */
#include "app/services/IDevice.h"

#include <sys/utsname.h>

#include <ctime>

std::string IDevice::OperatingSystem() const {
    utsname name{};
    if (uname(&name) != 0) return "Unknown";
    return std::string(name.sysname) + " " + name.release;
}

std::string IDevice::DeviceModel() const {
    utsname name{};
    if (uname(&name) != 0) return "Unknown";
    return name.machine;
}

long IDevice::UtcOffsetSeconds() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 0;
    // Seconds east of UTC with daylight saving included: 7200 for UTC+2.
    return local.tm_gmtoff;
}
