/*
 * Adds four pick machines to MachineRegistry, pairing each controller type with a numeric code,
 * its ClassName and the parts its own RegistryParts builds. The Add calls are independent of one
 * another, so a further machine takes one more include and one more call.
 */
#include "machines/pick/PickMachines.h"

#include "machines/kit/MachineRegistry.h"
#include "machines/pick/SlotMachineController_88zuzevadu.h"
#include "machines/pick/SlotMachineController_Didaverurida.h"
#include "machines/pick/SlotMachineController_VurivuzOdarazed.h"
#include "machines/pick/SlotMachineController_Zuvidararurudoz.h"

void PickMachines::Declare() {
    // The number must stay with its controller: 17, for example, belongs to 88zuzevadu, whose
    // header names it machine 17.
    MachineRegistry::Add<SlotMachineController_VurivuzOdarazed>(16, SlotMachineController_VurivuzOdarazed::ClassName,
                                                                SlotMachineController_VurivuzOdarazed::RegistryParts());
    MachineRegistry::Add<SlotMachineController_88zuzevadu>(17, SlotMachineController_88zuzevadu::ClassName,
                                                           SlotMachineController_88zuzevadu::RegistryParts());
    MachineRegistry::Add<SlotMachineController_Didaverurida>(18, SlotMachineController_Didaverurida::ClassName,
                                                             SlotMachineController_Didaverurida::RegistryParts());
    MachineRegistry::Add<SlotMachineController_Zuvidararurudoz>(19, SlotMachineController_Zuvidararurudoz::ClassName,
                                                                SlotMachineController_Zuvidararurudoz::RegistryParts());
}
