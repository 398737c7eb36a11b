// Diamond in the machine registry: the coin causes and round-check capture of its pools, its transcript lines and its
// replay frame.
#include "machines/cell_value/SlotMachineController_Diamond.h"

#include <utility>

#include "machines/kit/registry/MachineRegistry.h"
#include "net/MachineFeatureReplies.h"
#include "slotdef/cell_value/Rules_Diamond.h"

// Fills in just the coin cause; the entry below adds the transcript and replay settings to the
// same object before it is registered.
MachineRegistry::Parts SlotMachineController_Diamond::RegistryParts() {
    MachineRegistry::Parts parts;
    parts.CoinCauses.push_back({"diamondJackpot", MachineFeatureReplies::Prize(true)});
    return parts;
}

LUMORA_MACHINE_ENTRY(Diamond) {
    auto parts = SlotMachineController_Diamond::RegistryParts();
    // Only the intro has a closing line; the diamond step is reported when shown and has no text
    // for its end.
    parts.Transcript = {.Shown = {{SlotMachineController_Diamond::ShownIntro, "free-spin intro: "},
                                  {SlotMachineController_Diamond::ShownDiamonds, "diamond step: "}},
                        .Closed = {{SlotMachineController_Diamond::ShownIntro, "free-spin intro over"}}};
    parts.Replay.Frame = {.FrameAt = engine::Vector2(0.0f, 2.0f)};
    // The parts are moved into the registry here, so fill them before this call.
    MachineRegistry::Add<SlotMachineController_Diamond>(slotdef::Rules_Diamond::Code,
                                                        SlotMachineController_Diamond::ClassName, std::move(parts));
}
