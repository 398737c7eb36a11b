#pragma once
// A device with the values a test gives it: each field left unset answers as the system does (IDevice's own
// default). Install it with ServiceSlot<IDevice> or ScopedService for the case.

#include <cstdint>
#include <optional>
#include <string>

#include "app/services/IDevice.h"

namespace testdevice {

class FakeDevice : public IDevice {
public:
    std::string SystemLanguage() const override { return systemLanguage.value_or(IDevice::SystemLanguage()); }
    std::string DeviceId() const override { return deviceId.value_or(IDevice::DeviceId()); }
    std::string Country() const override { return country.value_or(IDevice::Country()); }
    std::string DeviceType() const override { return deviceType.value_or(IDevice::DeviceType()); }
    long UtcOffsetSeconds() const override { return utcOffsetSeconds.value_or(IDevice::UtcOffsetSeconds()); }
    LocalDateTime LocalNow() const override {
        if (localNowFrom != nullptr) return *localNowFrom;
        return localNow.value_or(IDevice::LocalNow());
    }
    std::int64_t UtcNowTicks() const override { return utcNowTicks.value_or(IDevice::UtcNowTicks()); }

    std::optional<std::string> systemLanguage;
    std::optional<std::string> deviceId;
    std::optional<std::string> country;
    std::optional<std::string> deviceType;
    std::optional<long> utcOffsetSeconds;
    std::optional<LocalDateTime> localNow;
    // A test's own clock variable, read on every call (before localNow).
    const LocalDateTime* localNowFrom = nullptr;
    std::optional<std::int64_t> utcNowTicks;
};

}  // namespace testdevice
