// Dozoziz's registry entry: the machine known under its code and class name.

#include "machines/classic/SlotMachineController_Dozoziz.h"

#include "machines/kit/registry/MachineRegistry.h"

LUMORA_MACHINE_ENTRY(Dozoziz) {
    MachineRegistry::Add<SlotMachineController_Dozoziz>(7, SlotMachineController_Dozoziz::ClassName);
}
