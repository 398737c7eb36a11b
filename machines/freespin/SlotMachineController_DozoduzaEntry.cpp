// Dozoduza's entry in the machine registry, kept apart from the live machine: the reply it hands the router, its
// transcript's lines, the player's answer to the box pick and its pop-ups' template fields.
#include "machines/freespin/SlotMachineController_Dozoduza.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/payloads/MiniGameEventData.h"
#include "machines/freespin/TipFreeSpinStartMid_Dozoduza.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/objects/FindObjects.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/ui/Button.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/freespin/Rules_Dozoduza.h"

MachineRegistry::Parts SlotMachineController_Dozoduza::RegistryParts() {
    MachineRegistry::Parts parts;
    parts.Replies.push_back(
        {"dozoduzaMiniGame", MachineFeatureReplies::Decoded<ProtoMessage::DozoduzaMiniGameResp>(
                                 TipFreeSpinStartMid_Dozoduza::ReplyEvent,
                                 [](const std::shared_ptr<ProtoMessage::DozoduzaMiniGameResp>& reply) {
                                     auto data = std::make_shared<MiniGameEventData>();
                                     data->Boxes = MachineFeatureReplies::ListOf(reply->boxes);
                                     data->Selected = MachineFeatureReplies::ListOf(reply->selected);
                                     return data;
                                 })});
    return parts;
}

namespace {

// The box pick shown with the free-spin start pop-up: one of the closed boxes opened at random whenever the pick
// takes a tap and picks are left, until every pick is counted.
bool AnswerBoxPick(SlotMachineController&, MachineRegistry::Player& player, MachineRegistry::TapAt at) {
    if (at != MachineRegistry::TapAt::StartPopup) return false;
    for (TipFreeSpinStartMid_Dozoduza* pick : engine::FindObjectsOfType<TipFreeSpinStartMid_Dozoduza>()) {
        if (pick == nullptr || !pick->gameObject()->activeInHierarchy()) continue;
        // The pick takes no tap while taps are locked, nor once its picks are made.
        if (!pick->IsEnableSelect || pick->RemainingCount < 1) {
            player.Wait();
            return true;
        }
        std::vector<std::size_t> closed;
        for (std::size_t i = 0; i < pick->DozoduzaFreeSpinSelectItems.size(); ++i) {
            const auto* box = pick->DozoduzaFreeSpinSelectItems[i].get();
            if (box != nullptr && box->IsCanSelect && MachineRegistry::Player::Usable(box->SelectBtn.get()))
                closed.push_back(i);
        }
        if (closed.empty() || !player.Looked()) return true;
        const std::size_t box = closed[player.Choose(closed.size())];
        player.Say("the player opens box " + std::to_string(pick->DozoduzaFreeSpinSelectItems[box]->Index + 1));
        pick->DozoduzaFreeSpinSelectItems[box]->SelectBtn->Press();
        return true;
    }
    return false;
}

}  // namespace

LUMORA_MACHINE_ENTRY(Dozoduza) {
    auto parts = SlotMachineController_Dozoduza::RegistryParts();
    parts.Transcript = {.Shown = {{TipFreeSpinStartMid_Dozoduza::ShownAt, "box pick: "},
                                  {SlotMachineController_Dozoduza::ShownGiftBonus, "multiplier wild: "}}};
    parts.Tap = AnswerBoxPick;
    MachineRegistry::Add<SlotMachineController_Dozoduza>(slotdef::Rules_Dozoduza::Code,
                                                         SlotMachineController_Dozoduza::ClassName, std::move(parts));
    engine::TemplateFields::Declare<TipFreeSpinStartMid_Dozoduza>(TipFreeSpinStartMid_Dozoduza::ClassName);
    engine::TemplateFields::Declare<DozoduzaFreeSpinSelectItem>(
        DozoduzaFreeSpinSelectItem::ClassName, [](engine::FieldTable<DozoduzaFreeSpinSelectItem>& f) {
            f.Field("Index", &DozoduzaFreeSpinSelectItem::Index);
        });
}
