#include "machines/progressive/ProgressiveMachines.h"

#include "machines/kit/MachineRegistry.h"
#include "machines/progressive/SlotMachineController_3Varazirori.h"

void ProgressiveMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_3Varazirori>(50, SlotMachineController_3Varazirori::ClassName,
                                                            SlotMachineController_3Varazirori::RegistryParts());
}
