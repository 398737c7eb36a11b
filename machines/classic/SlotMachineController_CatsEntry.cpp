// Cats' registry entry: the machine known under its code and class name.

#include "machines/classic/SlotMachineController_Cats.h"

#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/classic/Rules_Cats.h"

LUMORA_MACHINE_ENTRY(Cats) {
    MachineRegistry::Add<SlotMachineController_Cats>(slotdef::Rules_Cats::Code, SlotMachineController_Cats::ClassName);
}
