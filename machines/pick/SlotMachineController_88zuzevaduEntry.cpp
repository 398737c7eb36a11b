// 88zuzevadu's registry entry and what of it only the tools use (the live machine is beside it).
#include "machines/pick/SlotMachineController_88zuzevadu.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/Definition.h"
#include "slotdef/pick/Rules_88zuzevadu.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "ui/jackpot/JackpotTipMotion.h"

// The command that sends a pick and the event that brings its answer are given as a pair. The
// registration in PickMachines and the entry below both take their parts from here, so a change
// reaches both.
MachineRegistry::Parts SlotMachineController_88zuzevadu::RegistryParts() {
    return PickRegistryParts(PickCommand, SelectReplyEvent);
}

LUMORA_MACHINE_ENTRY(88zuzevadu) {
    auto parts = SlotMachineController_88zuzevadu::RegistryParts();
    // WildGetEffect reports under this same key, so the two must stay equal for the prefix to meet
    // its text, such as "reel 2 row 1". The line is added before the parts are moved into Add,
    // after which they must not be used.
    parts.Transcript.Shown.push_back({SlotMachineController_88zuzevadu::WildFlightShownAt, "wild flies into the bowl: "});
    MachineRegistry::Add<SlotMachineController_88zuzevadu>(
        slotdef::Rules_88zuzevadu::Code, SlotMachineController_88zuzevadu::ClassName, std::move(parts));
    JackpotPickScene::DeclareTemplateClasses();
}
