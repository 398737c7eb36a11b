#include "machines/intrusion/SlotMachineController_Zovezuzudev.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "machines/intrusion/TipFreeSpinEndStart_Zovezuzudev.h"
#include "machines/intrusion/TipFreeSpinStartStart_Zovezuzudev.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/templates/TemplateFields.h"
#include "slotdef/intrusion/Rules_Zovezuzudev.h"

// Zovezuzudev's registry entry, with what only the tools read of the machine: its feature replies, the round check's
// readings, its transcript lines, the player's answers and its parts' template fields.

namespace {

using Machine = SlotMachineController_Zovezuzudev;

}  // namespace

MachineRegistry::Parts SlotMachineController_Zovezuzudev::RegistryParts() {
    MachineRegistry::Parts parts;
    parts.Replies.push_back({IntrusionCommand, ReelIntrusion::ResultReply()});
    return parts;
}

namespace {

// The start pop-ups: the normal one taken with its OK (its first button); on the choice, one of the offered forms
// at random (the bonus prize only for a player who takes prizes, while another form is offered).
bool AnswerForms(SlotMachineController& machine, MachineRegistry::Player& player, MachineRegistry::TapAt at) {
    engine::GameObject* tip = machine.FreeSpinStartStartTip.get();
    auto* forms = at == MachineRegistry::TapAt::StartPopup && tip != nullptr
                      ? tip->GetComponent<TipFreeSpinStartStart_Zovezuzudev>()
                      : nullptr;
    if (forms == nullptr) return false;
    std::vector<std::size_t> offered = MachineRegistry::Player::UsableOf(forms->TypeSelectBtns);
    if (offered.empty() || !player.Looked()) return true;
    if (!forms->InPlay()) {
        // The normal pop-up: its first button is its OK.
        player.Say("the player taps OK on the free-spin start pop-up");
        forms->TypeSelectBtns[offered.front()]->Press();
        return true;
    }
    static const char* const Forms[] = {"all the free spins", "a quarter of the free spins", "the bonus prize"};
    constexpr std::size_t Prize = 2;
    if (!player.TakesPrizes() && offered.size() > 1) std::erase(offered, Prize);
    const std::size_t type = offered[player.Choose(offered.size())];
    player.Say(std::string("free-spin form: the player takes ") + Forms[std::min<std::size_t>(type, 2)]);
    forms->TypeSelectBtns[type]->Press();
    player.Answered();
    return true;
}

}  // namespace

LUMORA_MACHINE_ENTRY(Zovezuzudev) {
    auto parts = SlotMachineController_Zovezuzudev::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_Zovezuzudev::ShownPrize, "bonus prize: "},
                                  {SlotMachineController_Zovezuzudev::ShownStars, "free-spin background: "},
                                  {SlotMachineController_Zovezuzudev::ShownStartMusic, "music: "}}};
    parts.Tap = AnswerForms;
    MachineRegistry::Add<SlotMachineController_Zovezuzudev>(
        slotdef::Rules_Zovezuzudev::Code, SlotMachineController_Zovezuzudev::ClassName, std::move(parts));
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Zovezuzudev>(TipFreeSpinStartStart_Zovezuzudev::ClassName);
    engine::TemplateFields::Declare<TipFreeSpinEndStart_Zovezuzudev>(TipFreeSpinEndStart_Zovezuzudev::ClassName);
}
