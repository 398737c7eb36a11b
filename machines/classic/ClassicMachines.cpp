#include "machines/classic/ClassicMachines.h"

#include "machines/classic/SlotMachineController_50virar.h"
#include "machines/classic/SlotMachineController_5dedivev.h"
#include "machines/classic/SlotMachineController_Raviveror.h"
#include "machines/classic/SlotMachineController_Vereza.h"
#include "machines/classic/TipFreeSpinStartStart_5Dedivev.h"
#include "machines/kit/MachineClasses.h"
#include "platform/engine/templates/TemplateFields.h"

void ClassicMachines::Declare() {
    // One line per machine: its code and its class.
    MachineClasses::Add<SlotMachineController_50virar>(2, SlotMachineController_50virar::ClassName);
    MachineClasses::Add<SlotMachineController_Raviveror>(3, SlotMachineController_Raviveror::ClassName);
    MachineClasses::Add<SlotMachineController_5dedivev>(4, SlotMachineController_5dedivev::ClassName);
    MachineClasses::Add<SlotMachineController_Vereza>(6, SlotMachineController_Vereza::ClassName);
    // The machines' own dialogs.
    engine::TemplateFields::Declare<TipFreeSpinStartStart_5Dedivev>(TipFreeSpinStartStart_5Dedivev::ClassName);
}
