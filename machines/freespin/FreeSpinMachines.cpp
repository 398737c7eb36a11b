#include "machines/freespin/FreeSpinMachines.h"

#include "machines/freespin/SlotMachineController_Dozoduza.h"
#include "machines/freespin/TipFreeSpinStartMid_Dozoduza.h"
#include "machines/kit/MachineRegistry.h"
#include "platform/engine/templates/TemplateFields.h"

void FreeSpinMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_Dozoduza>(27, SlotMachineController_Dozoduza::ClassName,
                                                         SlotMachineController_Dozoduza::RegistryParts());
    engine::TemplateFields::Declare<TipFreeSpinStartMid_Dozoduza>(TipFreeSpinStartMid_Dozoduza::ClassName);
    engine::TemplateFields::Declare<DozoduzaFreeSpinSelectItem>(
        DozoduzaFreeSpinSelectItem::ClassName, [](engine::FieldTable<DozoduzaFreeSpinSelectItem>& f) {
            f.Field("Index", &DozoduzaFreeSpinSelectItem::Index);
        });
}
