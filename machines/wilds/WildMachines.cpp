#include "machines/wilds/WildMachines.h"

#include "machines/kit/MachineRegistry.h"
#include "machines/wilds/RidaduvReSpinEffect.h"
#include "machines/wilds/SlotMachineController_Ridaduv.h"
#include "platform/engine/templates/TemplateFields.h"

void WildMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_Ridaduv>(22, SlotMachineController_Ridaduv::ClassName);
    engine::TemplateFields::Declare<RidaduvReSpinEffect>(RidaduvReSpinEffect::ClassName);
}
