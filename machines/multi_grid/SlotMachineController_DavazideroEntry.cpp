// Davazidero in the machine registry: its round-check capture, its transcript lines and its replay frame.
#include "machines/multi_grid/SlotMachineController_Davazidero.h"

#include <utility>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/multi_grid/SlotMachineController_Davazidero_S.h"
#include "slotdef/multi_grid/Rules_Davazidero.h"
#include "slots/engine/data/SlotData.h"

MachineRegistry::Parts SlotMachineController_Davazidero::RegistryParts() {
    MachineRegistry::Parts parts;
    parts.Transcript = {.Shown = {{ShownGrids, "pepper grids: "},
                                  {ShownSticky, "sticky wilds: "},
                                  {ShownPeppers, "peppers: "},
                                  {ShownPanels, "pepper panels: "},
                                  {SlotMachineController_Davazidero_S::ShownPeppersLit, "peppers: "}}};
    return parts;
}

LUMORA_MACHINE_ENTRY(Davazidero) {
    auto parts = SlotMachineController_Davazidero::RegistryParts();
    // The still picture of a broadcast win is the common layout's, in its own frame.
    parts.Replay = {.Frame = ReplayFrame::Framed(-28.0f, 0.0f, 20.0f)};
    MachineRegistry::Add<SlotMachineController_Davazidero>(
        slotdef::Rules_Davazidero::Code, SlotMachineController_Davazidero::ClassName, std::move(parts));
    engine::TemplateFields::Declare<SlotMachineController_Davazidero_S>(SlotMachineController_Davazidero_S::ClassName);
}
