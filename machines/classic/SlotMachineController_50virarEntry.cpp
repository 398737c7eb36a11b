// 50virar's registry entry: the machine known under its code and class name.

#include "machines/classic/SlotMachineController_50virar.h"

#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/classic/Rules_50virar.h"

LUMORA_MACHINE_ENTRY(50virar) {
    MachineRegistry::Add<SlotMachineController_50virar>(slotdef::Rules_50virar::Code,
                                                        SlotMachineController_50virar::ClassName);
}
