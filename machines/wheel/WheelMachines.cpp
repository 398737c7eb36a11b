/*
 * Registers five wheel machines, each under its number and class name, four of them with registry
 * parts of their own. Declare holds all of it and keeps no state; what it sets up lives in
 * MachineRegistry.
 */
#include "machines/wheel/WheelMachines.h"

#include "machines/kit/MachineRegistry.h"
#include "machines/wheel/SlotMachineController_DareVazezOvu.h"
#include "machines/wheel/SlotMachineController_Davevu.h"
#include "machines/wheel/SlotMachineController_Ravivezo.h"
#include "machines/wheel/SlotMachineController_ZedereVarizedezo.h"
#include "machines/wheel/SlotMachineController_ZirudarAvidozaru.h"

void WheelMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_DareVazezOvu>(78, SlotMachineController_DareVazezOvu::ClassName,
                                                             SlotMachineController_DareVazezOvu::RegistryParts());
    // Added without parts, so this machine runs on whatever Add supplies by default.
    MachineRegistry::Add<SlotMachineController_ZedereVarizedezo>(75, SlotMachineController_ZedereVarizedezo::ClassName);
    MachineRegistry::Add<SlotMachineController_Ravivezo>(80, SlotMachineController_Ravivezo::ClassName,
                                                         SlotMachineController_Ravivezo::RegistryParts());
    MachineRegistry::Add<SlotMachineController_ZirudarAvidozaru>(
        81, SlotMachineController_ZirudarAvidozaru::ClassName, SlotMachineController_ZirudarAvidozaru::RegistryParts());
    MachineRegistry::Add<SlotMachineController_Davevu>(86, SlotMachineController_Davevu::ClassName,
                                                       SlotMachineController_Davevu::RegistryParts());
    // The tap handler is tied to its machine by the number alone, so 86 here must stay equal to
    // the number in the Add call before it.
    MachineRegistry::SetTap(86, SlotMachineController_Davevu::PlayerTap);
}
