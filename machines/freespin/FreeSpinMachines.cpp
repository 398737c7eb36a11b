#include "machines/freespin/FreeSpinMachines.h"

#include "machines/freespin/SlotMachineController_Aztec.h"
#include "machines/freespin/SlotMachineController_Bigtop.h"
#include "machines/kit/MachineRegistry.h"

void FreeSpinMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_Aztec>(28, SlotMachineController_Aztec::ClassName);
    MachineRegistry::Add<SlotMachineController_Bigtop>(29, SlotMachineController_Bigtop::ClassName);
}
