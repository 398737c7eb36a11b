#pragma once
// Configuration section: the machines and their download versions: a row of its own for a machine whose versions
// are its own, and the default row (`Default`, its Version unread) for every other machine.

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
    std::shared_ptr<::SlotMachineConfig> Default;

    static std::vector<SerializerField> Describe();
};
