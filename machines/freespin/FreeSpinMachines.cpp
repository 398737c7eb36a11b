#include "machines/freespin/FreeSpinMachines.h"

#include "machines/freespin/SlotMachineController_Adventure.h"
#include "machines/kit/MachineRegistry.h"

void FreeSpinMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_Adventure>(26, SlotMachineController_Adventure::ClassName);
}
