/*
 * Starts with the flag off and no notice; the optional text keeps a missing notice apart from an
 * empty one.
 */
#pragma once
// Configuration section: server maintenance flag and notice.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class ServerConfig : public XmlRecord<ServerConfig> {
public:
    static constexpr std::string_view XmlClassName = "ServerConfig";

    bool IsServerUpdate = false;
    std::optional<std::string> ServerUpdateTip;

    static std::vector<SerializerField> Describe();
};
