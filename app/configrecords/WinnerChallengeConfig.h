/*
 * Represents one challenge as an optional name and an integer version starting at 0;
 * WinnerChallengesConfig holds a list of these records.
 */
#pragma once
// One winner challenge: its name and art version.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class WinnerChallengeConfig : public XmlRecord<WinnerChallengeConfig> {
public:
    static constexpr std::string_view XmlClassName = "WinnerChallengeConfig";

    std::optional<std::string> Name;
    std::int32_t DownloadVersion = 0;

    static std::vector<SerializerField> Describe();
};
