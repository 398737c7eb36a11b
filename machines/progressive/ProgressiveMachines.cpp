/*
 * Hands MachineRegistry six machine classes under their numeric codes. The class is a template
 * argument, so its full header is included here, while its name and parts come from the class's
 * own static members. The parts are built afresh on a call to Declare and given straight to the
 * registry; nothing is kept in this unit.
 */
#include "machines/progressive/ProgressiveMachines.h"

#include "machines/kit/MachineRegistry.h"
#include "machines/progressive/SlotMachineController_3Varazirori.h"
#include "machines/progressive/SlotMachineController_RevaviveDer.h"
#include "machines/progressive/SlotMachineController_Revevo.h"
#include "machines/progressive/SlotMachineController_Rurozeror.h"
#include "machines/progressive/SlotMachineController_Vevarivodaviz.h"
#include "machines/progressive/SlotMachineController_Vizozozuv.h"

void ProgressiveMachines::Declare() {
    // The codes are written out as numbers here, while a machine's own entry takes its code from
    // its rules class, so the two have to agree. This call passes the plain RegistryParts; the
    // transcript lines and the replay drawing are added in RevaviveDer's entry.
    MachineRegistry::Add<SlotMachineController_RevaviveDer>(48, SlotMachineController_RevaviveDer::ClassName,
                                                            SlotMachineController_RevaviveDer::RegistryParts());
    MachineRegistry::Add<SlotMachineController_Revevo>(49, SlotMachineController_Revevo::ClassName,
                                                       SlotMachineController_Revevo::RegistryParts());
    MachineRegistry::Add<SlotMachineController_3Varazirori>(50, SlotMachineController_3Varazirori::ClassName,
                                                            SlotMachineController_3Varazirori::RegistryParts());
    MachineRegistry::Add<SlotMachineController_Vevarivodaviz>(73, SlotMachineController_Vevarivodaviz::ClassName,
                                                              SlotMachineController_Vevarivodaviz::RegistryParts());
    MachineRegistry::Add<SlotMachineController_Rurozeror>(74, SlotMachineController_Rurozeror::ClassName,
                                                          SlotMachineController_Rurozeror::RegistryParts());
    MachineRegistry::Add<SlotMachineController_Vizozozuv>(84, SlotMachineController_Vizozozuv::ClassName,
                                                          SlotMachineController_Vizozozuv::RegistryParts());
}
