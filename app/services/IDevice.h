#pragma once
// The device and its clock: the system language, the device id and country of the player record, what the login
// request tells the server about the device, and the local and UTC time. The platform layer (the Android bridge)
// may install its own (ServiceSlot<IDevice>) while it lives; tests install fixed values. Main thread only.
//
// Without one the values describe the machine the client runs on, as far as it can tell:
//   SystemLanguage     "English"
//   DeviceId           "unknown"
//   Country            empty
//   OperatingSystem    "Linux 6.1.0-18-amd64" and the like ("Unknown" when the system does not say)
//   DeviceModel        the machine's hardware name ("x86_64")
//   DeviceType         "Desktop"
//   UtcOffsetSeconds   the local time zone's present offset, summer time included
//   LocalNow, UtcNowTicks: the system clock

#include <cstdint>
#include <string>

#include "app/text/LocalDateTime.h"

class IDevice {
public:
    virtual ~IDevice() = default;

    // The device's language as the engine names it ("English", "ChineseSimplified", ...).
    virtual std::string SystemLanguage() const { return "English"; }
    virtual std::string DeviceId() const { return "unknown"; }
    virtual std::string Country() const { return {}; }

    virtual std::string OperatingSystem() const;
    virtual std::string DeviceModel() const;
    // "Handheld", "Desktop", "Console" or "Unknown".
    virtual std::string DeviceType() const { return "Desktop"; }
    // Seconds east of UTC now.
    virtual long UtcOffsetSeconds() const;

    virtual LocalDateTime LocalNow() const { return LocalDateTime::SystemNow(); }
    // Ticks (100 ns) since 0001-01-01 00:00:00 UTC of the current UTC time.
    virtual std::int64_t UtcNowTicks() const { return LocalDateTime::SystemUtcNowTicks(); }
};
