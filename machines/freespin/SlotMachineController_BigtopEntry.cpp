// Bigtop's entry in the machine registry, kept apart from the live machine: its transcript's lines.
#include "machines/freespin/SlotMachineController_Bigtop.h"

#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/freespin/Rules_Bigtop.h"

LUMORA_MACHINE_ENTRY(Bigtop) {
    MachineRegistry::Add<SlotMachineController_Bigtop>(
        slotdef::Rules_Bigtop::Code, SlotMachineController_Bigtop::ClassName,
        {.Transcript = {.Shown = {{SlotMachineController_Bigtop::ShownMultipliers, "wild multipliers: "},
                                  {SlotMachineController_Bigtop::ShownCollected, "ticket collection: "},
                                  {SlotMachineController_Bigtop::ShownUpgrade, "symbol upgrade: "}}}});
}
