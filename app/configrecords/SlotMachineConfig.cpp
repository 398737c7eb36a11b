/*
 * Describes one machine row as six integer attributes. Some names are close, such as
 * `MachineItemDownloadVersion` and `MachineItemEffectDownloadVersion`, and as the fields share one
 * type, the compiler cannot catch a name paired with the wrong field.
 */
#include "app/configrecords/SlotMachineConfig.h"

std::vector<SerializerField> SlotMachineConfig::Describe() {
    using F = SerializerFields<SlotMachineConfig>;
    return {
        F::Attribute("Version", &SlotMachineConfig::Version),
        F::Attribute("MachineItemDownloadVersion", &SlotMachineConfig::MachineItemDownloadVersion),
        F::Attribute("MachineItemEffectDownloadVersion", &SlotMachineConfig::MachineItemEffectDownloadVersion),
        F::Attribute("MachineItemLoadingDownloadVersion", &SlotMachineConfig::MachineItemLoadingDownloadVersion),
        F::Attribute("MachineDownloadVersion", &SlotMachineConfig::MachineDownloadVersion),
        F::Attribute("MinClientVersion", &SlotMachineConfig::MinClientVersion),
    };
}
