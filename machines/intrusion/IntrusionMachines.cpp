#include "machines/intrusion/IntrusionMachines.h"

#include "machines/kit/MachineRegistry.h"

void IntrusionMachines::Declare() {}
