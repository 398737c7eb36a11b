// VurivuzOdarazed's registry entry and what of it only the tools use (the live machine is beside it).
#include "machines/pick/SlotMachineController_VurivuzOdarazed.h"

#include <string_view>
#include <utility>

#include "app/log/Debugger.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/Transform.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/pick/Rules_VurivuzOdarazed.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"

// Both values have to agree with the ones the controller plays with: the command under which picks
// are sent, and the event on which the pop-up waits for the reply.
MachineRegistry::Parts SlotMachineController_VurivuzOdarazed::RegistryParts() {
    return PickRegistryParts(PickCommand, SelectReplyEvent);
}

LUMORA_MACHINE_ENTRY(VurivuzOdarazed) {
    MachineRegistry::Add<SlotMachineController_VurivuzOdarazed>(slotdef::Rules_VurivuzOdarazed::Code,
                                                                SlotMachineController_VurivuzOdarazed::ClassName,
                                                                SlotMachineController_VurivuzOdarazed::RegistryParts());
    // Other pick machines' entries make this same call, so declaring the classes more than once
    // has to stay harmless.
    JackpotPickScene::DeclareTemplateClasses();
}
