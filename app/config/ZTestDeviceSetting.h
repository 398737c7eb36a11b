#pragma once
// The built-in list of test devices ("Data/ZTestDeviceSetting", root element "ZTestDeviceSetting"). The purchase
// flow asks it whether the player's device is a test device.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/config/TestDevices.h"
#include "app/player/XmlRecord.h"

class ZTestDeviceSetting : public XmlRecord<ZTestDeviceSetting> {
public:
    static constexpr std::string_view XmlClassName = "ZTestDeviceSetting";
    static constexpr std::string_view BuiltInResource = "Data/ZTestDeviceSetting";

    static inline std::shared_ptr<ZTestDeviceSetting> instance;

    std::shared_ptr<::TestDevices> TestDevices;

    static std::vector<SerializerField> Describe();

    // Parsed from the built-in resource on first use; an empty list when that is missing or does not parse.
    static std::shared_ptr<ZTestDeviceSetting> Instance();
    // True when a test device with exactly this id is listed.
    bool DeviceGetUUID(const std::optional<std::string>& Id) const;
};
