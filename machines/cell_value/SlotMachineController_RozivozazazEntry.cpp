// Rozivozazaz in the machine registry: its line jackpots' parts and its transcript lines.
#include "machines/cell_value/SlotMachineController_Rozivozazaz.h"

#include <utility>

#include "machines/kit/registry/MachineRegistry.h"

// The line-jackpot parts are shared between machines; the pool command is the one thing this
// machine adds to them.
MachineRegistry::Parts SlotMachineController_Rozivozazaz::RegistryParts() {
    return LineJackpotMachine::RegistryParts(PoolCommand);
}

LUMORA_MACHINE_ENTRY(Rozivozazaz) {
    auto parts = SlotMachineController_Rozivozazaz::RegistryParts();
    // Each label is tied to a name the controller reports under, so a renamed Shown constant keeps
    // its line only if both sides use the constant.
    parts.Transcript = {.Shown = {{SlotMachineController_Rozivozazaz::ShownFireTags, "fire tags: "},
                                  {SlotMachineController_Rozivozazaz::ShownWildStrip, "free-spin wild strip: "},
                                  {SlotMachineController_Rozivozazaz::ShownCount, "jackpot count: "}}};
    MachineRegistry::Add<SlotMachineController_Rozivozazaz>(
        slotdef::Rules_Rozivozazaz::Code, SlotMachineController_Rozivozazaz::ClassName, std::move(parts));
}
