/*
 * Describes the ad section to the serializer: the general limits are attributes of the section
 * itself, while the placements are child elements named `InterstitialConfig`, collected in a list
 * of shared records.
 */
#include "app/configrecords/InterstitialsConfig.h"

std::vector<SerializerField> InterstitialsConfig::Describe() {
    using F = SerializerFields<InterstitialsConfig>;
    return {
        F::Attribute("Name", &InterstitialsConfig::Name),
        F::Attribute("LevelLimit", &InterstitialsConfig::LevelLimit),
        F::Attribute("Interval", &InterstitialsConfig::Interval),
        F::Attribute("TotalTimes", &InterstitialsConfig::TotalTimes),
        F::Attribute("RemovePay", &InterstitialsConfig::RemovePay),
        F::Attribute("AF_Source", &InterstitialsConfig::AF_Source),
        F::Element("InterstitialConfig", &InterstitialsConfig::InterstitialConfig),
    };
}
