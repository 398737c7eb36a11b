#include "machines/wilds/SlotMachineController_DirivovEroza.h"

#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/wilds/Rules_DirivovEroza.h"

// DirivovEroza's registry entry, with what only the tools read of the machine: its transcript lines.

LUMORA_MACHINE_ENTRY(DirivovEroza) {
    MachineRegistry::Add<SlotMachineController_DirivovEroza>(
        slotdef::Rules_DirivovEroza::Code, SlotMachineController_DirivovEroza::ClassName,
        {.Transcript = {.Shown = {{SlotMachineController_DirivovEroza::ShownSticky, "sticky wild reels: "},
                                  {SlotMachineController_DirivovEroza::ShownSlide, "sliding wilds: "}}}});
}
