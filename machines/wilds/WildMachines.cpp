#include "machines/wilds/WildMachines.h"

#include "machines/kit/MachineRegistry.h"
#include "machines/wilds/SlotMachineController_Ridazizu.h"
#include "machines/wilds/TipFreeSpinStartStart_Ridazizu.h"
#include "platform/engine/templates/TemplateFields.h"

void WildMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_Ridazizu>(36, SlotMachineController_Ridazizu::ClassName,
                                                         SlotMachineController_Ridazizu::RegistryParts());
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Ridazizu>(
        TipFreeSpinStartStart_Ridazizu::ClassName, [](engine::FieldTable<TipFreeSpinStartStart_Ridazizu>& f) {
            f.Field("Wheel_StopStartDelaySet", &TipFreeSpinStartStart_Ridazizu::Wheel_StopStartDelaySet);
            f.Field("Right_CollectDelaySet", &TipFreeSpinStartStart_Ridazizu::Right_CollectDelaySet);
        });
}
