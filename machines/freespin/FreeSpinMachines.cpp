#include "machines/freespin/FreeSpinMachines.h"

#include "machines/kit/MachineRegistry.h"

void FreeSpinMachines::Declare() {}
