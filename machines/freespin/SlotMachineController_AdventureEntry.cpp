// Adventure's entry in the machine registry, kept apart from the live machine: its transcript's lines and its pop-ups'
// template fields.
#include "machines/freespin/SlotMachineController_Adventure.h"

#include "machines/freespin/TipFreeSpinTips_Adventure.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/templates/TemplateFields.h"
#include "slotdef/freespin/Rules_Adventure.h"

LUMORA_MACHINE_ENTRY(Adventure) {
    MachineRegistry::Add<SlotMachineController_Adventure>(
        slotdef::Rules_Adventure::Code, SlotMachineController_Adventure::ClassName,
        {.Transcript = {.Shown = {{SlotMachineController_Adventure::ShownDragons, "dragons: "},
                                  {SlotMachineController_Adventure::ShownModeLook, "mode look: "}}}});
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Adventure>(TipFreeSpinStartStart_Adventure::ClassName);
    engine::TemplateFields::Declare<TipFreeSpinEndStart_Adventure>(TipFreeSpinEndStart_Adventure::ClassName);
}
