// Raviveror's registry entry: the machine known under its code and class name.

#include "machines/classic/SlotMachineController_Raviveror.h"

#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/classic/Rules_Raviveror.h"

LUMORA_MACHINE_ENTRY(Raviveror) {
    MachineRegistry::Add<SlotMachineController_Raviveror>(slotdef::Rules_Raviveror::Code,
                                                          SlotMachineController_Raviveror::ClassName);
}
