// ridur88's registry entry and what only the tools use of the machine: the player's answers to the feature
// dialog; the dialog's feature answers and fields.

#include "machines/classic/SlotMachineController_ridur88.h"

#include <string>
#include <vector>

#include "machines/classic/TipFreeSpinStartStart_ridur88.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/ui/Button.h"
#include "slotdef/classic/Rules_ridur88.h"

namespace {

// A feature type by what it plays: its free spins, the dice draw's counts, or the dice game.
std::string FeatureName(std::int32_t type) {
    using Rules = slotdef::Rules_ridur88;
    if (type >= 1 && type <= static_cast<std::int32_t>(Rules::TypeSpins.size()))
        return std::to_string(Rules::TypeSpins[static_cast<std::size_t>(type - 1)]) + " free spins";
    if (type == Rules::DrawnType)
        return "free spins the dice draw (" + std::to_string(Rules::DrawnSpins.front()) + " to " +
               std::to_string(Rules::DrawnSpins.back()) + ")";
    if (type == Rules::DiceGameType) return "the dice game";
    return "type " + std::to_string(type);
}

// The feature dialog shown in place of the free-spin start pop-up: a feature type chosen at random among the
// offered ones, Roll tapped on the dice board whenever it takes a tap, the continue panel's OK.
bool AnswerFeatureDialog(SlotMachineController& machine, MachineRegistry::Player& player, MachineRegistry::TapAt at) {
    using Player = MachineRegistry::Player;
    const auto shown = [](const engine::RectTransform* part) {
        return part != nullptr && part->gameObject()->activeInHierarchy();
    };
    engine::GameObject* tip = machine.FreeSpinStartStartTip.get();
    auto* dialog = at == MachineRegistry::TapAt::StartPopup && tip != nullptr
                       ? tip->GetComponent<TipFreeSpinStartStart_ridur88>()
                       : nullptr;
    if (dialog == nullptr) return false;
    if (shown(dialog->Feature_6_ContainerRect.get())) {
        if (!Player::Usable(dialog->Feature_6_RollBtn.get()) || !player.Looked()) return true;
        player.Say("the player rolls the dice");
        dialog->Feature_6_RollBtn->Press();
        return true;
    }
    if (shown(dialog->Feature_12345Continue_ContainerRect.get())) {
        engine::Button* ok = nullptr;
        for (engine::Button* button :
             dialog->Feature_12345Continue_ContainerRect->gameObject()->GetComponentsInChildren<engine::Button>())
            if (Player::Usable(button)) ok = button;
        if (ok == nullptr || !player.Looked()) return true;
        player.Say("the player taps OK to play on");
        ok->Press();
        player.Answered();
        return true;
    }
    if (dialog->IsTypeSelect || !dialog->InPlay() || !shown(dialog->SelectFeatureContainerRect.get())) {
        player.Wait();
        return true;
    }
    const std::vector<std::size_t> offered = Player::UsableOf(dialog->TypeSelectBtns);
    if (offered.empty() || !player.Looked()) return true;
    const std::size_t type = offered[player.Choose(offered.size())];
    player.Say("the player chooses feature " + std::to_string(type + 1) + " of " +
               std::to_string(dialog->TypeSelectBtns.size()) + ": " + FeatureName(static_cast<std::int32_t>(type) + 1));
    dialog->TypeSelectBtns[type]->Press();
    player.Answered();
    return true;
}

}  // namespace

LUMORA_MACHINE_ENTRY(ridur88) {
    MachineRegistry::Add<SlotMachineController_ridur88>(slotdef::Rules_ridur88::Code,
                                                        SlotMachineController_ridur88::ClassName,
                                                        {.Replies = TipFreeSpinStartStart_ridur88::FeatureReplies(),
                                                         .CoinCauses = TipFreeSpinStartStart_ridur88::CoinCauses(),
                                                         .Tap = AnswerFeatureDialog});
    engine::TemplateFields::Declare<TipFreeSpinStartStart_ridur88>(
        TipFreeSpinStartStart_ridur88::ClassName, [](engine::FieldTable<TipFreeSpinStartStart_ridur88>& f) {
            f.Field("RewardLadder", &TipFreeSpinStartStart_ridur88::RewardLadder);
        });
}
