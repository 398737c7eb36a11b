// Rezovoza's registry entry: the machine known under its code and class name.

#include "machines/classic/SlotMachineController_Rezovoza.h"

#include "machines/kit/registry/MachineRegistry.h"

LUMORA_MACHINE_ENTRY(Rezovoza) {
    MachineRegistry::Add<SlotMachineController_Rezovoza>(8, SlotMachineController_Rezovoza::ClassName);
}
