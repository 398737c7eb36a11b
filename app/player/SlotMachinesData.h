#pragma once
// The player record's machines: one SlotMachineData element per machine, without a wrapper.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/SlotMachineData.h"
#include "app/player/XmlRecord.h"

class SlotMachinesData : public XmlRecord<SlotMachinesData> {
public:
    static constexpr std::string_view XmlClassName = "SlotMachinesData";

    std::optional<std::vector<std::shared_ptr<::SlotMachineData>>> SlotMachineData;

    static std::vector<SerializerField> Describe();
};
