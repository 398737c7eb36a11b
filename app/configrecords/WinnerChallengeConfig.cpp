/*
 * Pairs one challenge's attributes with their fields, an optional text and the integer
 * `DownloadVersion`.
 */
#include "app/configrecords/WinnerChallengeConfig.h"

std::vector<SerializerField> WinnerChallengeConfig::Describe() {
    using F = SerializerFields<WinnerChallengeConfig>;
    return {
        F::Attribute("Name", &WinnerChallengeConfig::Name),
        F::Attribute("DownloadVersion", &WinnerChallengeConfig::DownloadVersion),
    };
}
