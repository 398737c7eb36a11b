#include "machines/wilds/WildMachines.h"

#include "machines/kit/MachineRegistry.h"
#include "machines/wilds/SlotMachineController_Vivedadazadive.h"

void WildMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_Vivedadazadive>(25, SlotMachineController_Vivedadazadive::ClassName,
                                                               SlotMachineController_Vivedadazadive::RegistryParts());
}
