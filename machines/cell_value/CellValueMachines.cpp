#include "machines/cell_value/CellValueMachines.h"

#include "machines/kit/MachineRegistry.h"

void CellValueMachines::Declare() {}
