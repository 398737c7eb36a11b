#include "machines/intrusion/SlotMachineController_Zavev.h"

#include <utility>

#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/intrusion/Rules_Zavev.h"

// Zavev's registry entry, with what only the tools read of the machine: its transcript lines and its replay picture.

namespace {

using Machine = SlotMachineController_Zavev;

}  // namespace

MachineRegistry::Parts Machine::RegistryParts() { return {}; }

LUMORA_MACHINE_ENTRY(Zavev) {
    auto parts = SlotMachineController_Zavev::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_Zavev::ShownOverlays, "wild overlays: "}}};
    parts.Replay.Frame = {.FrameAt = engine::Vector2(0.0f, -10.0f)};
    MachineRegistry::Add<SlotMachineController_Zavev>(slotdef::Rules_Zavev::Code,
                                                      SlotMachineController_Zavev::ClassName, std::move(parts));
}
