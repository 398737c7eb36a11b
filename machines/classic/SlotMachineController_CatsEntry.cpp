// Cats' registry entry: the machine known under its code and class name.

#include "machines/classic/SlotMachineController_Cats.h"

#include "machines/kit/registry/MachineRegistry.h"

LUMORA_MACHINE_ENTRY(Cats) {
    MachineRegistry::Add<SlotMachineController_Cats>(15, SlotMachineController_Cats::ClassName);
}
