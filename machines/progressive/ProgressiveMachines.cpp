#include "machines/progressive/ProgressiveMachines.h"

#include "machines/kit/MachineRegistry.h"

void ProgressiveMachines::Declare() {}
