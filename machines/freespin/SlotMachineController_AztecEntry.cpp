// Aztec's entry in the machine registry, kept apart from the live machine: its transcript's lines.
#include "machines/freespin/SlotMachineController_Aztec.h"

#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/freespin/Rules_Aztec.h"

LUMORA_MACHINE_ENTRY(Aztec) {
    MachineRegistry::Add<SlotMachineController_Aztec>(
        slotdef::Rules_Aztec::Code, SlotMachineController_Aztec::ClassName,
        {.Transcript = {.Shown = {{SlotMachineController_Aztec::ShownCounters, "scatter counters: "}}}});
}
