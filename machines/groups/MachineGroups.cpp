#include "machines/groups/MachineGroups.h"

#include "machines/classic/ClassicMachines.h"
#include "machines/freespin/FreeSpinMachines.h"
#include "machines/hold/HoldMachines.h"
#include "machines/pick/PickMachines.h"

void MachineGroups::Declare() {
    ClassicMachines::Declare();
    FreeSpinMachines::Declare();
    HoldMachines::Declare();
    PickMachines::Declare();
}
