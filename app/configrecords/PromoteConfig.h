/*
 * Represents one promotion as two optional texts and an integer version starting at 0;
 * PromotesConfig lists these records under its `PromoteConfig` elements.
 */
#pragma once
// One promotion: its name, parameters and art version.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class PromoteConfig : public XmlRecord<PromoteConfig> {
public:
    static constexpr std::string_view XmlClassName = "PromoteConfig";

    std::optional<std::string> PromoteName;
    std::optional<std::string> PromoteParams;
    std::int32_t PromoteVersion = 0;

    static std::vector<SerializerField> Describe();
};
