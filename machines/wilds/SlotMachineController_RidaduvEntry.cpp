#include "machines/wilds/SlotMachineController_Ridaduv.h"

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/wilds/RidaduvReSpinEffect.h"
#include "platform/engine/templates/TemplateFields.h"
#include "slotdef/wilds/Rules_Ridaduv.h"

// Ridaduv's registry entry, with what only the tools read of the machine: its transcript lines and its parts'
// template fields.

LUMORA_MACHINE_ENTRY(Ridaduv) {
    MachineRegistry::Add<SlotMachineController_Ridaduv>(
        slotdef::Rules_Ridaduv::Code, SlotMachineController_Ridaduv::ClassName,
        {.Transcript = {.Shown = {{SlotMachineController_Ridaduv::ShownReSpins, "sticky re-spins: "}}}});
    engine::TemplateFields::Declare<RidaduvReSpinEffect>(RidaduvReSpinEffect::ClassName);
}
