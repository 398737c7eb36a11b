// Vudozideva's entry in the machine registry, kept apart from the live machine: its round-check capture, its
// transcript's lines and its pop-up's template fields.
#include "machines/freespin/SlotMachineController_Vudozideva.h"

#include "machines/freespin/TipFreeSpinStartStart_Vudozideva.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/templates/TemplateFields.h"
#include "slotdef/freespin/Rules_Vudozideva.h"

// Sets only ScatterPaysApart; the capture's other fields keep their defaults. The object is built
// anew on each call and handed over by value, so a caller may change its copy freely.
MachineRegistry::RoundCheckCapture SlotMachineController_Vudozideva::RoundCheck() {
    MachineRegistry::RoundCheckCapture capture;
    capture.ScatterPaysApart = true;
    return capture;
}

LUMORA_MACHINE_ENTRY(Vudozideva) {
    // The keys in Shown are the same constants the controller declares for its reports, so
    // renaming one there changes both ends together. Each key is paired with the text that
    // introduces its line, for example "cash wilds: " for ShownCash.
    MachineRegistry::Add<SlotMachineController_Vudozideva>(
        slotdef::Rules_Vudozideva::Code, SlotMachineController_Vudozideva::ClassName,
        {.Capture = SlotMachineController_Vudozideva::RoundCheck(),
         .Transcript = {.Shown = {{SlotMachineController_Vudozideva::ShownCash, "cash wilds: "},
                                  {SlotMachineController_Vudozideva::ShownQueue, "feature queue: "},
                                  {SlotMachineController_Vudozideva::ShownDropIn, "wild drop-in: "},
                                  {SlotMachineController_Vudozideva::ShownScatterPay, "scatter pay: "},
                                  {SlotMachineController_Vudozideva::ShownScatterLanding, "scatter lands: "}}}});
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Vudozideva>(TipFreeSpinStartStart_Vudozideva::ClassName);
}
