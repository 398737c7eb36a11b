#include "machines/wilds/WildMachines.h"

#include "machines/kit/MachineRegistry.h"
#include "machines/wilds/SlotMachineController_Ruzedev.h"

void WildMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_Ruzedev>(72, SlotMachineController_Ruzedev::ClassName,
                                                        SlotMachineController_Ruzedev::RegistryParts());
}
