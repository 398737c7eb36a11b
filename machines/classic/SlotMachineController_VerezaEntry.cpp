// Vereza's registry entry: the machine known under its code and class name.

#include "machines/classic/SlotMachineController_Vereza.h"

#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/classic/Rules_Vereza.h"

LUMORA_MACHINE_ENTRY(Vereza) {
    MachineRegistry::Add<SlotMachineController_Vereza>(slotdef::Rules_Vereza::Code,
                                                       SlotMachineController_Vereza::ClassName);
}
