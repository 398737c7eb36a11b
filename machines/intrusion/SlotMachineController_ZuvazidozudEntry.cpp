#include "machines/intrusion/SlotMachineController_Zuvazidozud.h"

#include <algorithm>
#include <string>
#include <utility>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/registry/StartPopupChoice.h"
#include "platform/engine/objects/GameObject.h"
#include "slotdef/intrusion/Rules_Zuvazidozud.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"

// Zuvazidozud's registry entry, with what only the tools read of the machine: its feature replies, its transcript
// lines and the player's answers.

MachineRegistry::Parts SlotMachineController_Zuvazidozud::RegistryParts() {
    MachineRegistry::Parts parts;
    parts.Replies.push_back({IntrusionCommand, ReelIntrusion::ResultReply()});
    return parts;
}

namespace {

// The start pop-up's forms: 15, 10 or 5 free spins, at random (a form the server pre-selected the pop-up takes by
// itself).
bool AnswerForms(SlotMachineController& machine, MachineRegistry::Player& player, MachineRegistry::TapAt at) {
    engine::GameObject* tip = machine.FreeSpinStartStartTip.get();
    if (at != MachineRegistry::TapAt::StartPopup || tip == nullptr ||
        tip->name() != SlotMachineController_Zuvazidozud::StartTipName)
        return false;
    auto* start = tip->GetComponent<TipFreeSpinStartStart>();
    if (start == nullptr) return false;
    return StartPopupChoice::Pick(*start, player, [](std::size_t type) {
        static const char* const Forms[] = {"15 free spins", "10 free spins", "5 free spins"};
        return std::string("free-spin form: the player takes ") + Forms[std::min<std::size_t>(type, 2)];
    });
}

}  // namespace

LUMORA_MACHINE_ENTRY(Zuvazidozud) {
    auto parts = SlotMachineController_Zuvazidozud::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_Zuvazidozud::ShownStrike, "gold strike: "}}};
    parts.Tap = AnswerForms;
    MachineRegistry::Add<SlotMachineController_Zuvazidozud>(
        slotdef::Rules_Zuvazidozud::Code, SlotMachineController_Zuvazidozud::ClassName, std::move(parts));
}
