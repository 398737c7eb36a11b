#include "machines/wheel/WheelMachines.h"

#include "machines/kit/MachineRegistry.h"

void WheelMachines::Declare() {}
