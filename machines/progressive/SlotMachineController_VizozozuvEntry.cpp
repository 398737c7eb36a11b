// Vizozozuv in the machine registry: its pool command's coin cause, its round-check capture and its transcript lines.
#include "machines/progressive/SlotMachineController_Vizozozuv.h"

#include <utility>

#include "machines/kit/registry/MachineRegistry.h"
#include "net/MachineFeatureReplies.h"

MachineRegistry::Parts SlotMachineController_Vizozozuv::RegistryParts() {
    MachineRegistry::Parts parts;
    // The jackpot's coins roll the counter when its pop-up closes.
    parts.CoinCauses.push_back({"toothJackpot", MachineFeatureReplies::Prize(false)});
    return parts;
}

LUMORA_MACHINE_ENTRY(Vizozozuv) {
    auto parts = SlotMachineController_Vizozozuv::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_Vizozozuv::ShownMultipliers, "free-spin multipliers: "}}};
    MachineRegistry::Add<SlotMachineController_Vizozozuv>(slotdef::Rules_Vizozozuv::Code,
                                                          SlotMachineController_Vizozozuv::ClassName, std::move(parts));
}
