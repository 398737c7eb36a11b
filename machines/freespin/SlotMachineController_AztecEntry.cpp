// Aztec's entry in the machine registry, kept apart from the live machine: its transcript's lines.
#include "machines/freespin/SlotMachineController_Aztec.h"

#include "machines/kit/MachineRegistry.h"

LUMORA_MACHINE_ENTRY(Aztec) {
    MachineRegistry::Add<SlotMachineController_Aztec>(
        28, SlotMachineController_Aztec::ClassName,
        {.Transcript = {.Shown = {{SlotMachineController_Aztec::ShownCounters, "scatter counters: "}}}});
}
