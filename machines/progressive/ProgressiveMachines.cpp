#include "machines/progressive/ProgressiveMachines.h"

#include "machines/kit/MachineRegistry.h"
#include "machines/progressive/SlotMachineController_Revevo.h"

void ProgressiveMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_Revevo>(49, SlotMachineController_Revevo::ClassName,
                                                       SlotMachineController_Revevo::RegistryParts());
}
