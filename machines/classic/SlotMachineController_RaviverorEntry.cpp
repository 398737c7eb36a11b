// Raviveror's registry entry: the machine known under its code and class name.

#include "machines/classic/SlotMachineController_Raviveror.h"

#include "machines/kit/registry/MachineRegistry.h"

LUMORA_MACHINE_ENTRY(Raviveror) {
    MachineRegistry::Add<SlotMachineController_Raviveror>(3, SlotMachineController_Raviveror::ClassName);
}
