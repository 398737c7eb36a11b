#include "machines/wilds/WildMachines.h"

#include "machines/kit/MachineRegistry.h"
#include "machines/wilds/SlotMachineController_DirivovEroza.h"

void WildMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_DirivovEroza>(21, SlotMachineController_DirivovEroza::ClassName);
}
