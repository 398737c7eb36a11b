#include "machines/wilds/WildMachines.h"

#include "machines/kit/MachineRegistry.h"
#include "machines/wilds/RidaduvReSpinEffect.h"
#include "machines/wilds/SlotMachineController_Ridaduv.h"
#include "machines/wilds/SlotMachineController_Ruzedev.h"
#include "machines/wilds/SlotMachineController_Vivedadazadive.h"
#include "platform/engine/templates/TemplateFields.h"

void WildMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_Ridaduv>(22, SlotMachineController_Ridaduv::ClassName);
    MachineRegistry::Add<SlotMachineController_Vivedadazadive>(25, SlotMachineController_Vivedadazadive::ClassName,
                                                               SlotMachineController_Vivedadazadive::RegistryParts());
    MachineRegistry::Add<SlotMachineController_Ruzedev>(72, SlotMachineController_Ruzedev::ClassName,
                                                        SlotMachineController_Ruzedev::RegistryParts());
    engine::TemplateFields::Declare<RidaduvReSpinEffect>(RidaduvReSpinEffect::ClassName);
}
