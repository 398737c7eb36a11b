// Christmas' registry entry: the machine known under its code and class name.

#include "machines/classic/SlotMachineController_Christmas.h"

#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/classic/Rules_Christmas.h"

LUMORA_MACHINE_ENTRY(Christmas) {
    MachineRegistry::Add<SlotMachineController_Christmas>(slotdef::Rules_Christmas::Code,
                                                          SlotMachineController_Christmas::ClassName);
}
