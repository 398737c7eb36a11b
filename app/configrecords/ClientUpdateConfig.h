/*
 * Both numbers start at 0, so 0 cannot be told from unset, whereas the optional text keeps unset
 * apart from empty.
 */
#pragma once
// Configuration section: client update kind, version and text.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class ClientUpdateConfig : public XmlRecord<ClientUpdateConfig> {
public:
    static constexpr std::string_view XmlClassName = "ClientUpdateConfig";

    std::int32_t UpdateType = 0;
    std::int32_t UpdateVersion = 0;
    std::optional<std::string> UpdateString;

    static std::vector<SerializerField> Describe();
};
