#include "machines/pick/PickMachines.h"

#include "machines/kit/MachineRegistry.h"
#include "machines/pick/SlotMachineController_VurivuzOdarazed.h"
#include "machines/pick/SlotMachineController_Zuvidararurudoz.h"

void PickMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_VurivuzOdarazed>(16, SlotMachineController_VurivuzOdarazed::ClassName,
                                                                SlotMachineController_VurivuzOdarazed::RegistryParts());
    MachineRegistry::Add<SlotMachineController_Zuvidararurudoz>(19, SlotMachineController_Zuvidararurudoz::ClassName,
                                                                SlotMachineController_Zuvidararurudoz::RegistryParts());
}
