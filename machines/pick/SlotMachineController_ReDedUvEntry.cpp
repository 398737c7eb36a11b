// ReDedUv's registry entry and what of it only the tools use (the live machine is beside it).
#include "machines/pick/SlotMachineController_ReDedUv.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/pick/Rules_ReDedUv.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/bundle/ABSlotSound.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

// Builds on the registry parts that PickRegistryParts makes from the pick command and the reply
// event, so the pick itself is registered there and this method adds no more than the transcript
// labels.
MachineRegistry::Parts SlotMachineController_ReDedUv::RegistryParts() {
    auto parts = PickRegistryParts(PickCommand, SelectReplyEvent);
    // Pairs the three reports the live machine sends (slide, opening, added free spins) with the
    // words that label them. A report whose key is missing from this list gets no label here, so a
    // new Shown constant needs its own pair.
    parts.Transcript.Shown = {{ShownSlide, "big symbol: "}, {ShownOpen, "closed symbol: "}, {ShownAdded, "free spins: "}};
    return parts;
}

// Ties the class to the code in its rules, under the same ClassName constant the class itself
// carries, so neither is spelled out a second time here.
LUMORA_MACHINE_ENTRY(ReDedUv) {
    MachineRegistry::Add<SlotMachineController_ReDedUv>(slotdef::Rules_ReDedUv::Code,
                                                        SlotMachineController_ReDedUv::ClassName,
                                                        SlotMachineController_ReDedUv::RegistryParts());
    JackpotPickScene::DeclareTemplateClasses();
}
