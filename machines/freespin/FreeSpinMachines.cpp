#include "machines/freespin/FreeSpinMachines.h"

#include "machines/freespin/SlotMachineController_Vudozideva.h"
#include "machines/freespin/TipFreeSpinStartStart_Vudozideva.h"
#include "machines/kit/MachineRegistry.h"
#include "platform/engine/templates/TemplateFields.h"

void FreeSpinMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_Vudozideva>(23, SlotMachineController_Vudozideva::ClassName);
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Vudozideva>(TipFreeSpinStartStart_Vudozideva::ClassName);
}
