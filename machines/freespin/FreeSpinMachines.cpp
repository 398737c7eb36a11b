/*
 * Fills MachineRegistry with the free-spin machine classes, each under its numeric code and class
 * name, and declares the field templates of the pop-ups and parts that some of these machines use.
 * Machines with needs of their own pass a third argument with extra entry parts; the others rely
 * on the two-argument form. It holds no state itself, so everything it does lands in the two
 * registries it calls.
 */
#include "machines/freespin/FreeSpinMachines.h"

#include "machines/freespin/SlotMachineController_Adventure.h"
#include "machines/freespin/SlotMachineController_Aztec.h"
#include "machines/freespin/SlotMachineController_Bigtop.h"
#include "machines/freespin/SlotMachineController_Dozoduza.h"
#include "machines/freespin/SlotMachineController_Dozozaderez.h"
#include "machines/freespin/SlotMachineController_RuvuzuvEzavevad.h"
#include "machines/freespin/SlotMachineController_Vazoduzova.h"
#include "machines/freespin/SlotMachineController_Vudozideva.h"
#include "machines/freespin/SlotMachineController_Zirivozud.h"
#include "machines/freespin/SlotMachineController_Zoveziz.h"
#include "machines/freespin/SlotMachineController_Zuvudederive.h"
#include "machines/freespin/TipFreeSpinStartMid_Dozoduza.h"
#include "machines/freespin/TipFreeSpinStartStart_Vudozideva.h"
#include "machines/freespin/VazoduzovaTipChangeLion.h"
#include "machines/kit/MachineRegistry.h"
#include "platform/engine/templates/TemplateFields.h"

// The codes are not contiguous (20, 23, 24, 26 to 32, 47), so a code can't be worked out from a
// machine's place in this list. Each class name comes from the class's own ClassName constant,
// which keeps the registered name and the class in step.
void FreeSpinMachines::Declare() {
    MachineRegistry::Add<SlotMachineController_Zirivozud>(20, SlotMachineController_Zirivozud::ClassName);
    // This machine gives only a capture hook, built by RoundCheck; its reply and coin-cause lists
    // are explicitly empty.
    MachineRegistry::Add<SlotMachineController_Vudozideva>(
        23, SlotMachineController_Vudozideva::ClassName,
        {.Replies = {}, .CoinCauses = {}, .Capture = SlotMachineController_Vudozideva::RoundCheck()});
    MachineRegistry::Add<SlotMachineController_Dozozaderez>(24, SlotMachineController_Dozozaderez::ClassName,
                                                            SlotMachineController_Dozozaderez::RegistryParts());
    MachineRegistry::Add<SlotMachineController_Adventure>(26, SlotMachineController_Adventure::ClassName);
    MachineRegistry::Add<SlotMachineController_Dozoduza>(27, SlotMachineController_Dozoduza::ClassName,
                                                         SlotMachineController_Dozoduza::RegistryParts());
    MachineRegistry::Add<SlotMachineController_Aztec>(28, SlotMachineController_Aztec::ClassName);
    MachineRegistry::Add<SlotMachineController_Bigtop>(29, SlotMachineController_Bigtop::ClassName);
    MachineRegistry::Add<SlotMachineController_Vazoduzova>(30, SlotMachineController_Vazoduzova::ClassName);
    MachineRegistry::Add<SlotMachineController_Zuvudederive>(31, SlotMachineController_Zuvudederive::ClassName,
                                                             SlotMachineController_Zuvudederive::RegistryParts());
    MachineRegistry::Add<SlotMachineController_Zoveziz>(32, SlotMachineController_Zoveziz::ClassName);
    MachineRegistry::Add<SlotMachineController_RuvuzuvEzavevad>(47, SlotMachineController_RuvuzuvEzavevad::ClassName);
    // The parts below are not machines, so they go to TemplateFields and take no code.
    engine::TemplateFields::Declare<VazoduzovaTipChangeLion>(VazoduzovaTipChangeLion::ClassName);
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Vudozideva>(TipFreeSpinStartStart_Vudozideva::ClassName);
    engine::TemplateFields::Declare<TipFreeSpinStartMid_Dozoduza>(TipFreeSpinStartMid_Dozoduza::ClassName);
    // This part also lists a field: the text "Index" is the key and the member pointer the place
    // it fills, so renaming the member leaves the key as it is.
    engine::TemplateFields::Declare<DozoduzaFreeSpinSelectItem>(
        DozoduzaFreeSpinSelectItem::ClassName, [](engine::FieldTable<DozoduzaFreeSpinSelectItem>& f) {
            f.Field("Index", &DozoduzaFreeSpinSelectItem::Index);
        });
}
