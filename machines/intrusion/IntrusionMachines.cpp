#include "machines/intrusion/IntrusionMachines.h"

#include "machines/intrusion/SlotMachineController_Zovezuzudev.h"
#include "machines/intrusion/SlotMachineController_Zuvazidozud.h"
#include "machines/intrusion/TipFreeSpinStartStart_Zovezuzudev.h"
#include "machines/kit/MachineRegistry.h"
#include "platform/engine/templates/TemplateFields.h"

void IntrusionMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_Zovezuzudev>(37, SlotMachineController_Zovezuzudev::ClassName,
                                                            SlotMachineController_Zovezuzudev::RegistryParts());
    MachineRegistry::Add<SlotMachineController_Zuvazidozud>(39, SlotMachineController_Zuvazidozud::ClassName,
                                                            SlotMachineController_Zuvazidozud::RegistryParts());
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Zovezuzudev>(TipFreeSpinStartStart_Zovezuzudev::ClassName);
}
