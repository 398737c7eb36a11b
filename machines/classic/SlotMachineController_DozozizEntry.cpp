// Dozoziz's registry entry: the machine known under its code and class name.

#include "machines/classic/SlotMachineController_Dozoziz.h"

#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/classic/Rules_Dozoziz.h"

LUMORA_MACHINE_ENTRY(Dozoziz) {
    MachineRegistry::Add<SlotMachineController_Dozoziz>(slotdef::Rules_Dozoziz::Code,
                                                        SlotMachineController_Dozoziz::ClassName);
}
