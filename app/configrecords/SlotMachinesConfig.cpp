/*
 * Describes the section's rows: `SlotMachineConfig` elements fill a list, whereas `Default` fills
 * one shared record of the same class.
 */
#include "app/configrecords/SlotMachinesConfig.h"

std::vector<SerializerField> SlotMachinesConfig::Describe() {
    using F = SerializerFields<SlotMachinesConfig>;
    return {
        F::Attribute("ManifestVersion", &SlotMachinesConfig::ManifestVersion),
        F::Element("SlotMachineConfig", &SlotMachinesConfig::SlotMachineConfig),
        F::Element("Default", &SlotMachinesConfig::Default),
    };
}
