// Zidorizovirizavi's registry entry and what only the tools use of the machine: the player's answer to the card
// pick; the pop-ups' fields.

#include "machines/classic/SlotMachineController_Zidorizovirizavi.h"

#include <string>
#include <utility>
#include <vector>

#include "machines/classic/TipFreeSpinStartStart_Zidorizovirizavi.h"
#include "machines/classic/TipZidorizovirizavi_Zidorizovirizavi.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/ui/Button.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/classic/Rules_Zidorizovirizavi.h"

namespace {

// The card pick shown in place of the free-spin start pop-up: one of the face-down cards turned at random whenever
// the pop-up takes a pick, until the game ends.
bool AnswerCardPick(SlotMachineController& machine, MachineRegistry::Player& player, MachineRegistry::TapAt at) {
    engine::GameObject* tip = machine.FreeSpinStartStartTip.get();
    auto* cards = at == MachineRegistry::TapAt::StartPopup && tip != nullptr
                      ? tip->GetComponent<TipFreeSpinStartStart_Zidorizovirizavi>()
                      : nullptr;
    if (cards == nullptr) return false;
    const auto& reply = TipFreeSpinStartStart_Zidorizovirizavi::CardResp_N;
    // The pop-up takes no pick while one is out, nor after the game has ended.
    if (cards->IsPicking || (reply != nullptr && reply->finish > 0)) {
        player.Wait();
        return true;
    }
    const std::vector<std::size_t> faceDown = MachineRegistry::Player::UsableOf(cards->PickBtns);
    if (faceDown.empty() || !player.Looked()) return true;
    const std::size_t card = faceDown[player.Choose(faceDown.size())];
    player.Say("the player turns card " + std::to_string(card + 1));
    cards->PickBtns[card]->Press();
    player.Answered();
    return true;
}

}  // namespace

LUMORA_MACHINE_ENTRY(Zidorizovirizavi) {
    MachineRegistry::Add<SlotMachineController_Zidorizovirizavi>(
        slotdef::Rules_Zidorizovirizavi::Code, SlotMachineController_Zidorizovirizavi::ClassName,
        {.Replies = TipFreeSpinStartStart_Zidorizovirizavi::FeatureReplies(), .Tap = AnswerCardPick});
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Zidorizovirizavi>(
        TipFreeSpinStartStart_Zidorizovirizavi::ObjectName);
    engine::TemplateFields::Declare<TipZidorizovirizavi_Zidorizovirizavi>(
        TipZidorizovirizavi_Zidorizovirizavi::ObjectName);
}
