/*
 * Wraps the list of challenge records, which is its only data.
 */
#pragma once
// Configuration section: the winner challenges.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/configrecords/WinnerChallengeConfig.h"
#include "app/player/XmlRecord.h"

class WinnerChallengesConfig : public XmlRecord<WinnerChallengesConfig> {
public:
    static constexpr std::string_view XmlClassName = "WinnerChallengesConfig";

    // Unset is distinct from an empty list; `::` picks the record class over this member's name.
    std::optional<std::vector<std::shared_ptr<::WinnerChallengeConfig>>> WinnerChallengeConfig;

    static std::vector<SerializerField> Describe();
};
