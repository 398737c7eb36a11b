/*
 * Keeps the section's own settings next to the list of JackpotConfig records.
 */
#pragma once
// Configuration section: the progressive jackpot pools per machine.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/configrecords/JackpotConfig.h"
#include "app/player/XmlRecord.h"

class JackpotsConfig : public XmlRecord<JackpotsConfig> {
public:
    static constexpr std::string_view XmlClassName = "JackpotsConfig";

    std::int32_t RefreshTime = 0;
    std::optional<std::string> Name;
    std::int32_t DownloadVersion = 0;
    // The leading `::` names the record class; unqualified, the name would clash with this
    // member's own.
    std::optional<std::vector<std::shared_ptr<::JackpotConfig>>> JackpotConfig;

    static std::vector<SerializerField> Describe();
};
