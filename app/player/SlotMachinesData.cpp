/*
 * Names the repeated XML element under which each machine's record is stored.
 */
#include "app/player/SlotMachinesData.h"

std::vector<SerializerField> SlotMachinesData::Describe() {
    using F = SerializerFields<SlotMachinesData>;
    return {
        F::Element("SlotMachineData", &SlotMachinesData::SlotMachineData),
    };
}
