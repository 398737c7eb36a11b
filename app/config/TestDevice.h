#pragma once
// One test device by its device id.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class TestDevice : public XmlRecord<TestDevice> {
public:
    static constexpr std::string_view XmlClassName = "TestDevice";

    std::optional<std::string> Id;

    static std::vector<SerializerField> Describe();
};
