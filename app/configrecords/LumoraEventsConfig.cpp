/*
 * Collects the section's `LumoraEventConfig` child elements into its list of event records.
 */
#include "app/configrecords/LumoraEventsConfig.h"

std::vector<SerializerField> LumoraEventsConfig::Describe() {
    using F = SerializerFields<LumoraEventsConfig>;
    return {
        F::Element("LumoraEventConfig", &LumoraEventsConfig::LumoraEventConfig),
    };
}
