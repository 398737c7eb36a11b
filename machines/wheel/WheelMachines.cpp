#include "machines/wheel/WheelMachines.h"

#include "machines/kit/MachineRegistry.h"
#include "machines/wheel/SlotMachineController_DareVazezOvu.h"

void WheelMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_DareVazezOvu>(78, SlotMachineController_DareVazezOvu::ClassName,
                                                             SlotMachineController_DareVazezOvu::RegistryParts());
}
