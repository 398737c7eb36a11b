/*
 * Pairs one event's XML attributes with their fields; three are optional texts and three are
 * integers, with `MinClientVersion` and `MaxClientVersion` as the ends of the client range.
 */
#include "app/configrecords/LumoraEventConfig.h"

std::vector<SerializerField> LumoraEventConfig::Describe() {
    using F = SerializerFields<LumoraEventConfig>;
    return {
        F::Attribute("Name", &LumoraEventConfig::Name),
        F::Attribute("Parameter", &LumoraEventConfig::Parameter),
        F::Attribute("Url", &LumoraEventConfig::Url),
        F::Attribute("MinClientVersion", &LumoraEventConfig::MinClientVersion),
        F::Attribute("MaxClientVersion", &LumoraEventConfig::MaxClientVersion),
        F::Attribute("DownloadVersion", &LumoraEventConfig::DownloadVersion),
    };
}
