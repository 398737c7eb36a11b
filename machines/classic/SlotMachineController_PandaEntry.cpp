// Panda's registry entry: the machine and the fields of its free-spin intro.

#include "machines/classic/SlotMachineController_Panda.h"

#include "machines/classic/PandaFreeSpinEffect.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/templates/TemplateFields.h"
#include "slotdef/classic/Rules_Panda.h"

LUMORA_MACHINE_ENTRY(Panda) {
    MachineRegistry::Add<SlotMachineController_Panda>(slotdef::Rules_Panda::Code,
                                                      SlotMachineController_Panda::ClassName);
    engine::TemplateFields::Declare<PandaFreeSpinEffect>("PandaFreeSpinEffect");
}
