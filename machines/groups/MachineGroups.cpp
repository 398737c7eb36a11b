#include "machines/groups/MachineGroups.h"

#include "machines/classic/ClassicMachines.h"
#include "machines/hold/HoldMachines.h"
#include "machines/pick/PickMachines.h"

void MachineGroups::Declare() {
    ClassicMachines::Declare();
    HoldMachines::Declare();
    PickMachines::Declare();
}
