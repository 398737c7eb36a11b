/*
 * Describes the section's own attributes, then its machine entries as `JackpotConfig` child
 * elements, which fill the list of shared records.
 */
#include "app/configrecords/JackpotsConfig.h"

std::vector<SerializerField> JackpotsConfig::Describe() {
    using F = SerializerFields<JackpotsConfig>;
    return {
        F::Attribute("RefreshTime", &JackpotsConfig::RefreshTime),
        F::Attribute("Name", &JackpotsConfig::Name),
        F::Attribute("DownloadVersion", &JackpotsConfig::DownloadVersion),
        F::Element("JackpotConfig", &JackpotsConfig::JackpotConfig),
    };
}
