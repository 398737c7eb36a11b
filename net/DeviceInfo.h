#pragma once
// What the login request tells the server about the device: operating system, model, device type and the local
// time zone's present offset from UTC. Each value has a provider that the platform layer (the Android bridge) or
// a test may install; without one the values describe the machine the client runs on.

#include <functional>
#include <string>

class DeviceInfo {
public:
    static inline std::function<std::string()> OperatingSystemProvider;
    static inline std::function<std::string()> DeviceModelProvider;
    static inline std::function<std::string()> DeviceTypeProvider;
    static inline std::function<long()> UtcOffsetSecondsProvider;

    // "Linux 6.1.0-18-amd64" and the like.
    static std::string OperatingSystem();
    // The machine's hardware name ("x86_64") when nothing better is known.
    static std::string DeviceModel();
    // "Handheld", "Desktop", "Console" or "Unknown"; a desktop without a provider.
    static std::string DeviceType();
    // Seconds east of UTC now (summer time included).
    static long UtcOffsetSeconds();

    static void ResetProviders();
};
