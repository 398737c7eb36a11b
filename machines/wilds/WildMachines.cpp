/*
 * Registers five slot machine controllers in MachineRegistry, each under its own numeric code and
 * class name, and then declares two further classes to the engine's TemplateFields. Three of the
 * controllers also supply a RegistryParts() value, which is computed here, while the declaration
 * runs. Everything happens in one call and no state is kept in this file.
 */
#include "machines/wilds/WildMachines.h"

#include "machines/kit/MachineRegistry.h"
#include "machines/wilds/RidaduvReSpinEffect.h"
#include "machines/wilds/SlotMachineController_DirivovEroza.h"
#include "machines/wilds/SlotMachineController_Ridaduv.h"
#include "machines/wilds/SlotMachineController_Ridazizu.h"
#include "machines/wilds/SlotMachineController_Ruzedev.h"
#include "machines/wilds/SlotMachineController_Vivedadazadive.h"
#include "machines/wilds/TipFreeSpinStartStart_Ridazizu.h"
#include "platform/engine/templates/TemplateFields.h"

void WildMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_DirivovEroza>(21, SlotMachineController_DirivovEroza::ClassName);
    MachineRegistry::Add<SlotMachineController_Ridaduv>(22, SlotMachineController_Ridaduv::ClassName);
    MachineRegistry::Add<SlotMachineController_Vivedadazadive>(25, SlotMachineController_Vivedadazadive::ClassName,
                                                               SlotMachineController_Vivedadazadive::RegistryParts());
    MachineRegistry::Add<SlotMachineController_Ridazizu>(36, SlotMachineController_Ridazizu::ClassName,
                                                         SlotMachineController_Ridazizu::RegistryParts());
    MachineRegistry::Add<SlotMachineController_Ruzedev>(72, SlotMachineController_Ruzedev::ClassName,
                                                        SlotMachineController_Ruzedev::RegistryParts());
    engine::TemplateFields::Declare<RidaduvReSpinEffect>(RidaduvReSpinEffect::ClassName);
    // The lambda ties a text name to a member pointer for two settings of the pop-up. The compiler
    // checks the pointer but not the text, so a renamed member needs its string looked at too. The
    // class's own initialisers are 30 for the wheel and 1 for the collect delay.
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Ridazizu>(
        TipFreeSpinStartStart_Ridazizu::ClassName, [](engine::FieldTable<TipFreeSpinStartStart_Ridazizu>& f) {
            f.Field("Wheel_StopStartDelaySet", &TipFreeSpinStartStart_Ridazizu::Wheel_StopStartDelaySet);
            f.Field("Right_CollectDelaySet", &TipFreeSpinStartStart_Ridazizu::Right_CollectDelaySet);
        });
}
