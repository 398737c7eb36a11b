/*
 * Holds the device entries that ZTestDeviceSetting::DeviceGetUUID searches.
 */
#pragma once
// The built-in list of test devices.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/config/TestDevice.h"
#include "app/player/XmlRecord.h"

class TestDevices : public XmlRecord<TestDevices> {
public:
    static constexpr std::string_view XmlClassName = "TestDevices";

    // Both the list and its entries can be null, so check each before use.
    std::optional<std::vector<std::shared_ptr<::TestDevice>>> TestDevice;

    static std::vector<SerializerField> Describe();
};
