#include "machines/intrusion/IntrusionMachines.h"

#include "machines/intrusion/SlotMachineController_VezidaDirudu.h"
#include "machines/intrusion/SlotMachineController_Zovezuzudev.h"
#include "machines/intrusion/TipFreeSpinStartStart_Zovezuzudev.h"
#include "machines/kit/MachineRegistry.h"
#include "platform/engine/templates/TemplateFields.h"

void IntrusionMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_Zovezuzudev>(37, SlotMachineController_Zovezuzudev::ClassName,
                                                            SlotMachineController_Zovezuzudev::RegistryParts());
    MachineRegistry::Add<SlotMachineController_VezidaDirudu>(52, SlotMachineController_VezidaDirudu::ClassName,
                                                             SlotMachineController_VezidaDirudu::RegistryParts());
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Zovezuzudev>(TipFreeSpinStartStart_Zovezuzudev::ClassName);
}
