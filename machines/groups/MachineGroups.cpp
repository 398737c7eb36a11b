#include "machines/groups/MachineGroups.h"

#include "machines/cell_value/CellValueMachines.h"
#include "machines/classic/ClassicMachines.h"
#include "machines/freespin/FreeSpinMachines.h"
#include "machines/hold/HoldMachines.h"
#include "machines/intrusion/IntrusionMachines.h"
#include "machines/pick/PickMachines.h"
#include "machines/progressive/ProgressiveMachines.h"
#include "machines/wheel/WheelMachines.h"
#include "machines/wilds/WildMachines.h"

void MachineGroups::Declare() {
    CellValueMachines::Declare();
    ClassicMachines::Declare();
    FreeSpinMachines::Declare();
    HoldMachines::Declare();
    IntrusionMachines::Declare();
    PickMachines::Declare();
    ProgressiveMachines::Declare();
    WheelMachines::Declare();
    WildMachines::Declare();
}
