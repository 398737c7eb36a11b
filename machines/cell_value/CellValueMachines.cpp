/*
 * Makes the balloon effect's fields known to the template system and adds each cell-value machine
 * to the registry under a number, its class name and its registry parts.
 */
#include "machines/cell_value/CellValueMachines.h"

#include "machines/cell_value/SlotMachineController_Diamond.h"
#include "machines/cell_value/SlotMachineController_Reridovi.h"
#include "machines/cell_value/SlotMachineController_Rozivozazaz.h"
#include "machines/cell_value/SlotMachineController_VaraVaviv.h"
#include "machines/cell_value/SlotMachineController_ZavoriZadozazo.h"
#include "machines/cell_value/SlotMachineController_ZuvurIdadodiv.h"
#include "machines/cell_value/ZuvurIdadodivBalloonEffect.h"
#include "machines/kit/MachineRegistry.h"
#include "platform/engine/templates/TemplateFields.h"

// The effect's fields and the machines are declared together, so a single call covers what this
// group needs.
void CellValueMachines::Declare() {
    engine::TemplateFields::Declare<ZuvurIdadodivBalloonEffect>(
        ZuvurIdadodivBalloonEffect::ClassName, [](engine::FieldTable<ZuvurIdadodivBalloonEffect>& f) {
            // Each text name is tied to a member by pointer. Renaming the member in C++ does not
            // change the text, so the two have to be kept in step by hand wherever the text name
            // is used.
            f.Field("Type", &ZuvurIdadodivBalloonEffect::Type)
                .Field("IsCoinScaleEffect", &ZuvurIdadodivBalloonEffect::IsCoinScaleEffect)
                .Field("Coin_IconNumberAutoIntialScale", &ZuvurIdadodivBalloonEffect::Coin_IconNumberAutoIntialScale);
        });
    // The class given as type, the ClassName and the RegistryParts must belong to the same
    // machine, since the three are written out separately and a mixed line could still compile.
    // The numbers follow no order, 62 standing before 57, so a new entry needs one not yet used
    // here.
    MachineRegistry::Add<SlotMachineController_Reridovi>(35, SlotMachineController_Reridovi::ClassName,
                                                         SlotMachineController_Reridovi::RegistryParts());
    MachineRegistry::Add<SlotMachineController_Diamond>(51, SlotMachineController_Diamond::ClassName,
                                                        SlotMachineController_Diamond::RegistryParts());
    MachineRegistry::Add<SlotMachineController_ZavoriZadozazo>(62, SlotMachineController_ZavoriZadozazo::ClassName,
                                                               SlotMachineController_ZavoriZadozazo::RegistryParts());
    MachineRegistry::Add<SlotMachineController_ZuvurIdadodiv>(57, SlotMachineController_ZuvurIdadodiv::ClassName,
                                                              SlotMachineController_ZuvurIdadodiv::RegistryParts());
    MachineRegistry::Add<SlotMachineController_VaraVaviv>(76, SlotMachineController_VaraVaviv::ClassName,
                                                          SlotMachineController_VaraVaviv::RegistryParts());
    MachineRegistry::Add<SlotMachineController_Rozivozazaz>(85, SlotMachineController_Rozivozazaz::ClassName,
                                                            SlotMachineController_Rozivozazaz::RegistryParts());
}
