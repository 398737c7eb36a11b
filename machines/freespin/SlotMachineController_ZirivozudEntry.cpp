// Zirivozud's entry in the machine registry, kept apart from the live machine: its transcript's lines.
#include "machines/freespin/SlotMachineController_Zirivozud.h"

#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/freespin/Rules_Zirivozud.h"

LUMORA_MACHINE_ENTRY(Zirivozud) {
    MachineRegistry::Add<SlotMachineController_Zirivozud>(
        slotdef::Rules_Zirivozud::Code, SlotMachineController_Zirivozud::ClassName,
        {.Transcript = {.Shown = {{SlotMachineController_Zirivozud::ShownLinkedReels, "linked reels: "}}}});
}
