// Revevo in the machine registry: its pool command's coin cause, its round-check capture and its transcript lines.
#include "machines/progressive/SlotMachineController_Revevo.h"

#include <utility>

#include "machines/kit/registry/MachineRegistry.h"
#include "net/MachineFeatureReplies.h"

MachineRegistry::Parts SlotMachineController_Revevo::RegistryParts() {
    MachineRegistry::Parts parts;
    // The jackpot's coins roll the counter when its pop-up closes.
    parts.CoinCauses.push_back({"revevoJackpot", MachineFeatureReplies::Prize(false)});
    return parts;
}

LUMORA_MACHINE_ENTRY(Revevo) {
    auto parts = SlotMachineController_Revevo::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_Revevo::ShownLinkedReels, "linked reels: "}}};
    parts.Replay.Frame = {.FrameAt = engine::Vector2(0.0f, 23.0f)};
    MachineRegistry::Add<SlotMachineController_Revevo>(slotdef::Rules_Revevo::Code,
                                                       SlotMachineController_Revevo::ClassName, std::move(parts));
}
