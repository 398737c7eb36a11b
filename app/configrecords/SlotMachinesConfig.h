#pragma once
// Configuration section: the machines and their download versions.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/configrecords/SlotMachineConfig.h"
#include "app/player/XmlRecord.h"

class SlotMachinesConfig : public XmlRecord<SlotMachinesConfig> {
public:
    static constexpr std::string_view XmlClassName = "SlotMachinesConfig";

    std::int32_t ManifestVersion = 0;
    std::optional<std::vector<std::shared_ptr<::SlotMachineConfig>>> SlotMachineConfig;

    static std::vector<SerializerField> Describe();
};
