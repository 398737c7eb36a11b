#include "machines/wilds/WildMachines.h"

#include "machines/kit/MachineRegistry.h"

void WildMachines::Declare() {}
