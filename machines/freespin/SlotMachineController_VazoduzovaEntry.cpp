// Vazoduzova's entry in the machine registry, kept apart from the live machine: its transcript's lines and its pop-up's
// template fields.
#include "machines/freespin/SlotMachineController_Vazoduzova.h"

#include "machines/freespin/VazoduzovaTipChangeLion.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/templates/TemplateFields.h"
#include "slotdef/freespin/Rules_Vazoduzova.h"

LUMORA_MACHINE_ENTRY(Vazoduzova) {
    MachineRegistry::Add<SlotMachineController_Vazoduzova>(
        slotdef::Rules_Vazoduzova::Code, SlotMachineController_Vazoduzova::ClassName,
        {.Transcript = {.Shown = {{SlotMachineController_Vazoduzova::ShownStacks, "lion stacks: "},
                                  {VazoduzovaTipChangeLion::ShownAt, "lion change: "}}}});
    engine::TemplateFields::Declare<VazoduzovaTipChangeLion>(VazoduzovaTipChangeLion::ClassName);
}
