#include "machines/freespin/FreeSpinMachines.h"

#include "machines/freespin/SlotMachineController_Dozozaderez.h"
#include "machines/kit/MachineRegistry.h"

void FreeSpinMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_Dozozaderez>(24, SlotMachineController_Dozozaderez::ClassName,
                                                            SlotMachineController_Dozozaderez::RegistryParts());
}
