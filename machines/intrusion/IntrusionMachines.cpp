/*
 * Fills two tables in one pass: MachineRegistry gets a machine class under each numeric code, and
 * TemplateFields gets the two pop-up classes that are declared by name. Most entries also hand
 * over the parts their class supplies through RegistryParts. Nothing is built here, so the calls
 * do not depend on one another.
 */
#include "machines/intrusion/IntrusionMachines.h"

#include "machines/intrusion/SlotMachineController_Divididari.h"
#include "machines/intrusion/SlotMachineController_DududeZezi.h"
#include "machines/intrusion/SlotMachineController_VezidaDirudu.h"
#include "machines/intrusion/SlotMachineController_Virada.h"
#include "machines/intrusion/SlotMachineController_Zavev.h"
#include "machines/intrusion/SlotMachineController_Zovezuzudev.h"
#include "machines/intrusion/SlotMachineController_Zuvazidozud.h"
#include "machines/intrusion/TipFreeSpinStartStart_Virada.h"
#include "machines/intrusion/TipFreeSpinStartStart_Zovezuzudev.h"
#include "machines/kit/MachineRegistry.h"
#include "platform/engine/templates/TemplateFields.h"

void IntrusionMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_Zovezuzudev>(37, SlotMachineController_Zovezuzudev::ClassName,
                                                            SlotMachineController_Zovezuzudev::RegistryParts());
    MachineRegistry::Add<SlotMachineController_Zuvazidozud>(39, SlotMachineController_Zuvazidozud::ClassName,
                                                            SlotMachineController_Zuvazidozud::RegistryParts());
    // The one entry without RegistryParts: its code and class name are the whole of it.
    MachineRegistry::Add<SlotMachineController_Divididari>(40, SlotMachineController_Divididari::ClassName);
    MachineRegistry::Add<SlotMachineController_Virada>(41, SlotMachineController_Virada::ClassName,
                                                       SlotMachineController_Virada::RegistryParts());
    MachineRegistry::Add<SlotMachineController_Zavev>(42, SlotMachineController_Zavev::ClassName,
                                                      SlotMachineController_Zavev::RegistryParts());
    MachineRegistry::Add<SlotMachineController_DududeZezi>(43, SlotMachineController_DududeZezi::ClassName,
                                                           SlotMachineController_DududeZezi::RegistryParts());
    MachineRegistry::Add<SlotMachineController_VezidaDirudu>(52, SlotMachineController_VezidaDirudu::ClassName,
                                                             SlotMachineController_VezidaDirudu::RegistryParts());
    // Declared by class name alone, with no field list.
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Zovezuzudev>(TipFreeSpinStartStart_Zovezuzudev::ClassName);
    // This class also lists two delays. Each string is tied to a member pointer, so renaming the
    // member in code does not change the name it is listed under; keep the two in step by hand.
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Virada>(
        TipFreeSpinStartStart_Virada::ClassName, [](engine::FieldTable<TipFreeSpinStartStart_Virada>& f) {
            f.Field("Wheel_StopStartDelaySet", &TipFreeSpinStartStart_Virada::Wheel_StopStartDelaySet);
            f.Field("Wheel_CollectDelaySet", &TipFreeSpinStartStart_Virada::Wheel_CollectDelaySet);
        });
}
