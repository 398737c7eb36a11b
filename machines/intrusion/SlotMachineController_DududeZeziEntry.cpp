#include "machines/intrusion/SlotMachineController_DududeZezi.h"

#include <utility>

#include "app/payloads/SpinEventData.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/intrusion/Rules_DududeZezi.h"

// DududeZezi's registry entry, with what only the tools read of the machine: the round check's readings and its
// transcript lines.

MachineRegistry::Parts SlotMachineController_DududeZezi::RegistryParts() {
    MachineRegistry::Parts parts;
    // The start pop-up shows the ordinary free spins; the last one comes on top.
    parts.Capture.FreeSpinsShownApart = 1;
    return parts;
}

LUMORA_MACHINE_ENTRY(DududeZezi) {
    auto parts = SlotMachineController_DududeZezi::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_DududeZezi::ShownTheme, "mystery symbols: "},
                                  {SlotMachineController_DududeZezi::ShownJars, "sticky jars: "}}};
    MachineRegistry::Add<SlotMachineController_DududeZezi>(
        slotdef::Rules_DududeZezi::Code, SlotMachineController_DududeZezi::ClassName, std::move(parts));
}
