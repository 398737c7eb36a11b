/*
 * Represents one machine's entry as an optional name and four integers that start at 0;
 * JackpotsConfig holds a list of these records under its `JackpotConfig` elements.
 */
#pragma once
// The jackpot pools of one machine (`MachineCode`).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class JackpotConfig : public XmlRecord<JackpotConfig> {
public:
    static constexpr std::string_view XmlClassName = "JackpotConfig";

    std::optional<std::string> Name;
    std::int32_t DefaultMaxBetMultiple = 0;
    std::int32_t MachineCode = 0;
    std::int32_t Count = 0;
    std::int32_t Index = 0;

    static std::vector<SerializerField> Describe();
};
