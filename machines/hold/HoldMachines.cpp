#include "machines/hold/HoldMachines.h"

#include "machines/hold/SlotMachineController_DozarOzodaru.h"
#include "machines/hold/SlotMachineController_Zoredi.h"
#include "machines/kit/MachineRegistry.h"

void HoldMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_Zoredi>(33, SlotMachineController_Zoredi::ClassName,
                                                       SlotMachineController_Zoredi::RegistryParts());
    MachineRegistry::Add<SlotMachineController_DozarOzodaru>(34, SlotMachineController_DozarOzodaru::ClassName);
}
