/*
 * Wraps the list of event records, which is its only data.
 */
#pragma once
// Configuration section: the timed events.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/configrecords/LumoraEventConfig.h"
#include "app/player/XmlRecord.h"

class LumoraEventsConfig : public XmlRecord<LumoraEventsConfig> {
public:
    static constexpr std::string_view XmlClassName = "LumoraEventsConfig";

    // Unset is distinct from an empty list; `::` picks the record class over this member's name.
    std::optional<std::vector<std::shared_ptr<::LumoraEventConfig>>> LumoraEventConfig;

    static std::vector<SerializerField> Describe();
};
