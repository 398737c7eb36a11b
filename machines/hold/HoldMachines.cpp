/*
 * Registers five machines by number with their controller classes, then declares the pop-up
 * component classes those machines use under their class names. Controllers go to MachineRegistry
 * and pop-ups to engine::TemplateFields, so a new machine with its own pop-up needs an entry in
 * both.
 */
#include "machines/hold/HoldMachines.h"

#include "machines/hold/SlotMachineController_Dadivaruva.h"
#include "machines/hold/SlotMachineController_DozarOzodaru.h"
#include "machines/hold/SlotMachineController_ReziVizura.h"
#include "machines/hold/SlotMachineController_Riduviza.h"
#include "machines/hold/SlotMachineController_Zoredi.h"
#include "machines/hold/TipFreeSpinStartStart_Dadivaruva.h"
#include "machines/hold/TipFreeSpinStartStart_Zoredi.h"
#include "machines/hold/TipFreeSpinTips_Riduviza.h"
#include "machines/hold/TipReSpinAddCound_66.h"
#include "machines/kit/MachineRegistry.h"
#include "platform/engine/templates/TemplateFields.h"

void HoldMachines::Declare() {
    // The number is the machine's key in the registry and has to be unique among machines. The
    // third argument passes the extra parts a controller supplies for its entry; machines 38 and
    // 68 are added without any.
    MachineRegistry::Add<SlotMachineController_Zoredi>(33, SlotMachineController_Zoredi::ClassName,
                                                       SlotMachineController_Zoredi::RegistryParts());
    MachineRegistry::Add<SlotMachineController_DozarOzodaru>(34, SlotMachineController_DozarOzodaru::ClassName,
                                                             SlotMachineController_DozarOzodaru::RegistryParts());
    MachineRegistry::Add<SlotMachineController_Dadivaruva>(38, SlotMachineController_Dadivaruva::ClassName);
    MachineRegistry::Add<SlotMachineController_ReziVizura>(66, SlotMachineController_ReziVizura::ClassName,
                                                           SlotMachineController_ReziVizura::RegistryParts());
    // The tap handler is attached by number, so this 66 has to stay the same as in the Add before
    // it.
    MachineRegistry::SetTap(66, SlotMachineController_ReziVizura::PlayerTap);
    MachineRegistry::Add<SlotMachineController_Riduviza>(68, SlotMachineController_Riduviza::ClassName);
    // A class declared without a function, as here and for Dadivaruva, lists no fields of its own
    // at this place.
    engine::TemplateFields::Declare<TipReSpinAddCound_66>(TipReSpinAddCound_66::ClassName);
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Zoredi>(
        TipFreeSpinStartStart_Zoredi::ClassName, [](engine::FieldTable<TipFreeSpinStartStart_Zoredi>& f) {
            // The string is the key for the field and the member pointer says where its value
            // belongs. Renaming the member breaks the build, but a changed string compiles
            // unnoticed, so it has to keep matching the data that uses it.
            f.Field("Type", &TipFreeSpinStartStart_Zoredi::Type);
        });
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Dadivaruva>(TipFreeSpinStartStart_Dadivaruva::ClassName);
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Riduviza>(
        TipFreeSpinStartStart_Riduviza::ClassName, [](engine::FieldTable<TipFreeSpinStartStart_Riduviza>& f) {
            f.Field("IconNumberAuto_Count", &TipFreeSpinStartStart_Riduviza::IconNumberAuto_Count);
        });
    engine::TemplateFields::Declare<TipFreeSpinEndStart_Riduviza>(
        TipFreeSpinEndStart_Riduviza::ClassName, [](engine::FieldTable<TipFreeSpinEndStart_Riduviza>& f) {
            // Field calls chain, so both number labels are entered in the one table.
            f.Field("IconNumberAuto_WinAmount", &TipFreeSpinEndStart_Riduviza::IconNumberAuto_WinAmount)
                .Field("IconNumberAuto_Count", &TipFreeSpinEndStart_Riduviza::IconNumberAuto_Count);
        });
}
