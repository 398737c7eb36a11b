// 50virar's registry entry: the machine known under its code and class name.

#include "machines/classic/SlotMachineController_50virar.h"

#include "machines/kit/registry/MachineRegistry.h"

LUMORA_MACHINE_ENTRY(50virar) {
    MachineRegistry::Add<SlotMachineController_50virar>(2, SlotMachineController_50virar::ClassName);
}
