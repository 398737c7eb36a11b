// Zuvudederive's entry in the machine registry, kept apart from the live machine: the reply it hands the router, its
// transcript's lines and the player's answer to the choice pop-up.
#include "machines/freespin/SlotMachineController_Zuvudederive.h"

#include <cstddef>
#include <string>
#include <utility>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/registry/StartPopupChoice.h"
#include "platform/engine/objects/GameObject.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/freespin/Rules_Zuvudederive.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"

MachineRegistry::Parts SlotMachineController_Zuvudederive::RegistryParts() {
    MachineRegistry::Parts parts;
    // The answer is only logged by the router: nothing waits for it.
    parts.Replies.push_back({FeatureCommand, [](const realtime::ParamObjectPtr&) {}});
    return parts;
}

namespace {

// The choice pop-up: doubled or super free spins, at random; a type it picks itself (a resumed run) is left to it.
bool AnswerTypeChoice(SlotMachineController& machine, MachineRegistry::Player& player, MachineRegistry::TapAt at) {
    engine::GameObject* tip = machine.FreeSpinStartStartTip.get();
    if (at != MachineRegistry::TapAt::StartPopup || tip == nullptr ||
        tip->name() != SlotMachineController_Zuvudederive::SpecialTipName)
        return false;
    auto* start = tip->GetComponent<TipFreeSpinStartStart>();
    if (start == nullptr) return false;
    return StartPopupChoice::Pick(*start, player, [](std::size_t type) {
        return std::string("free-spin type: the player chooses ") +
               (type == 0 ? "doubled free spins" : "super free spins on five reels of four rows");
    });
}

}  // namespace

LUMORA_MACHINE_ENTRY(Zuvudederive) {
    auto parts = SlotMachineController_Zuvudederive::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_Zuvudederive::ShownLayout, "reels: "}}};
    parts.Tap = AnswerTypeChoice;
    MachineRegistry::Add<SlotMachineController_Zuvudederive>(
        slotdef::Rules_Zuvudederive::Code, SlotMachineController_Zuvudederive::ClassName, std::move(parts));
}
