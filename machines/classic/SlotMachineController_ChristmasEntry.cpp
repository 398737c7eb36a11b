// Christmas' registry entry: the machine known under its code and class name.

#include "machines/classic/SlotMachineController_Christmas.h"

#include "machines/kit/registry/MachineRegistry.h"

LUMORA_MACHINE_ENTRY(Christmas) {
    MachineRegistry::Add<SlotMachineController_Christmas>(9, SlotMachineController_Christmas::ClassName);
}
