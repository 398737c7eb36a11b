/*
 * Stores a refresh time, a bet multiple and a machine code as integers starting at 0, so a value
 * of 0 looks the same as unset.
 */
#pragma once
// Configuration section: pool refresh of one machine (no reader).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class VizozozuvSlotConfig : public XmlRecord<VizozozuvSlotConfig> {
public:
    static constexpr std::string_view XmlClassName = "VizozozuvSlotConfig";

    std::int32_t RefreshTime = 0;
    std::int32_t DefaultMaxBetMultiple = 0;
    std::int32_t MachineCode = 0;

    static std::vector<SerializerField> Describe();
};
