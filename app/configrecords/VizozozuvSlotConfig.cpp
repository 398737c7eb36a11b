/*
 * Pairs three integer attributes with their fields, `MachineCode` being the one that tells which
 * machine the others apply to.
 */
#include "app/configrecords/VizozozuvSlotConfig.h"

std::vector<SerializerField> VizozozuvSlotConfig::Describe() {
    using F = SerializerFields<VizozozuvSlotConfig>;
    return {
        F::Attribute("RefreshTime", &VizozozuvSlotConfig::RefreshTime),
        F::Attribute("DefaultMaxBetMultiple", &VizozozuvSlotConfig::DefaultMaxBetMultiple),
        F::Attribute("MachineCode", &VizozozuvSlotConfig::MachineCode),
    };
}
