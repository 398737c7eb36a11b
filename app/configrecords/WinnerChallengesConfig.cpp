/*
 * Collects the section's `WinnerChallengeConfig` child elements into its list of challenge
 * records.
 */
#include "app/configrecords/WinnerChallengesConfig.h"

std::vector<SerializerField> WinnerChallengesConfig::Describe() {
    using F = SerializerFields<WinnerChallengesConfig>;
    return {
        F::Element("WinnerChallengeConfig", &WinnerChallengesConfig::WinnerChallengeConfig),
    };
}
