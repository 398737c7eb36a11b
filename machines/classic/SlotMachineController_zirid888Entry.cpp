// zirid888's registry entry: the machine known under its code and class name.

#include "machines/classic/SlotMachineController_zirid888.h"

#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/classic/Rules_zirid888.h"

LUMORA_MACHINE_ENTRY(zirid888) {
    MachineRegistry::Add<SlotMachineController_zirid888>(slotdef::Rules_zirid888::Code,
                                                         SlotMachineController_zirid888::ClassName);
}
