#include "machines/progressive/ProgressiveMachines.h"

#include "machines/kit/MachineRegistry.h"
#include "machines/progressive/SlotMachineController_Vevarivodaviz.h"

void ProgressiveMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_Vevarivodaviz>(73, SlotMachineController_Vevarivodaviz::ClassName,
                                                              SlotMachineController_Vevarivodaviz::RegistryParts());
}
