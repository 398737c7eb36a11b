// ZavOzAvidova in the machine registry: its round-check capture, its transcript lines and its replay frame.
#include "machines/multi_grid/SlotMachineController_ZavOzAvidova.h"

#include <utility>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/multi_grid/SlotMachineController_ZavOzAvidova_S.h"
#include "slotdef/multi_grid/Rules_ZavOzAvidova.h"

MachineRegistry::Parts SlotMachineController_ZavOzAvidova::RegistryParts() {
    MachineRegistry::Parts parts;
    parts.Transcript = {.Shown = {{ShownLayout, "grids: "},
                                  {SlotMachineController_ZavOzAvidova_S::ShownWilds, "flying wilds: "}}};
    return parts;
}

LUMORA_MACHINE_ENTRY(ZavOzAvidova) {
    auto parts = SlotMachineController_ZavOzAvidova::RegistryParts();
    // The still picture of a broadcast win is the common layout's, in its own frame.
    parts.Replay = {.Frame = ReplayFrame::Framed(0.0f, 1.0f, 21.0f)};
    MachineRegistry::Add<SlotMachineController_ZavOzAvidova>(
        slotdef::Rules_ZavOzAvidova::Code, SlotMachineController_ZavOzAvidova::ClassName, std::move(parts));
    engine::TemplateFields::Declare<SlotMachineController_ZavOzAvidova_S>(
        SlotMachineController_ZavOzAvidova_S::ClassName);
}
