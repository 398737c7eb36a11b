// Rezovoza's registry entry: the machine known under its code and class name.

#include "machines/classic/SlotMachineController_Rezovoza.h"

#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/classic/Rules_Rezovoza.h"

LUMORA_MACHINE_ENTRY(Rezovoza) {
    MachineRegistry::Add<SlotMachineController_Rezovoza>(slotdef::Rules_Rezovoza::Code,
                                                         SlotMachineController_Rezovoza::ClassName);
}
