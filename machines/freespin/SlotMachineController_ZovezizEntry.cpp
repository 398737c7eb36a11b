// Zoveziz's entry in the machine registry, kept apart from the live machine: its transcript's lines and its replay
// frame.
#include "machines/freespin/SlotMachineController_Zoveziz.h"

#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/freespin/Rules_Zoveziz.h"

LUMORA_MACHINE_ENTRY(Zoveziz) {
    MachineRegistry::Add<SlotMachineController_Zoveziz>(
        slotdef::Rules_Zoveziz::Code, SlotMachineController_Zoveziz::ClassName,
        {.Transcript = {.Shown = {{SlotMachineController_Zoveziz::ShownMultiplied, "multiplying wilds: "}}},
         .Replay = {
             .Frame = {.BackgroundAt = engine::Vector2(0.0f, -10.0f), .ReelsAt = engine::Vector2(0.0f, -10.0f)}}});
}
