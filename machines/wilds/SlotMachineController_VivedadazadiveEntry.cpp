#include "machines/wilds/SlotMachineController_Vivedadazadive.h"

#include <utility>

#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/wilds/Rules_Vivedadazadive.h"

// Vivedadazadive's registry entry, with what only the tools read of the machine: the round check's readings, its
// transcript lines and its replay picture.

MachineRegistry::Parts SlotMachineController_Vivedadazadive::RegistryParts() {
    MachineRegistry::Parts parts;
    parts.Capture.ReSpinTotalEach = true;
    return parts;
}

LUMORA_MACHINE_ENTRY(Vivedadazadive) {
    auto parts = SlotMachineController_Vivedadazadive::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_Vivedadazadive::ShownSticky, "held wild reels: "},
                                  {SlotMachineController_Vivedadazadive::ShownLanding,
                                   "re-spin wild lands on the sticky layer: "}}};
    parts.Replay.Frame = {.BackgroundAt = engine::Vector2(0.0f, -20.0f),
                          .ReelsAt = engine::Vector2(0.0f, -20.0f),
                          .FrameAt = engine::Vector2(0.0f, 0.0f)};
    MachineRegistry::Add<SlotMachineController_Vivedadazadive>(
        slotdef::Rules_Vivedadazadive::Code, SlotMachineController_Vivedadazadive::ClassName, std::move(parts));
}
