#include "machines/hold/HoldMachines.h"

#include "machines/hold/SlotMachineController_DozarOzodaru.h"
#include "machines/hold/SlotMachineController_Riduviza.h"
#include "machines/hold/SlotMachineController_Zoredi.h"
#include "machines/hold/TipFreeSpinStartStart_Zoredi.h"
#include "machines/kit/MachineRegistry.h"
#include "platform/engine/templates/TemplateFields.h"

void HoldMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_Zoredi>(33, SlotMachineController_Zoredi::ClassName,
                                                       SlotMachineController_Zoredi::RegistryParts());
    MachineRegistry::Add<SlotMachineController_DozarOzodaru>(34, SlotMachineController_DozarOzodaru::ClassName);
    MachineRegistry::Add<SlotMachineController_Riduviza>(68, SlotMachineController_Riduviza::ClassName);
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Zoredi>(
        TipFreeSpinStartStart_Zoredi::ClassName, [](engine::FieldTable<TipFreeSpinStartStart_Zoredi>& f) {
            f.Field("Type", &TipFreeSpinStartStart_Zoredi::Type);
        });
}
