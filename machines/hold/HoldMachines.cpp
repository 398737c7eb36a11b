#include "machines/hold/HoldMachines.h"

#include "machines/hold/SlotMachineController_Zoredi.h"
#include "machines/kit/MachineRegistry.h"

void HoldMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_Zoredi>(33, SlotMachineController_Zoredi::ClassName,
                                                       SlotMachineController_Zoredi::RegistryParts());
}
