#include "machines/progressive/ProgressiveMachines.h"

#include "machines/kit/MachineRegistry.h"
#include "machines/progressive/SlotMachineController_RevaviveDer.h"

void ProgressiveMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_RevaviveDer>(48, SlotMachineController_RevaviveDer::ClassName,
                                                            SlotMachineController_RevaviveDer::RegistryParts());
}
