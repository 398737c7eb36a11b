#include "machines/wilds/SlotMachineController_Ridazizu.h"

#include <string>
#include <utility>

#include "app/bus/CommonEventData.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/wilds/TipFreeSpinStartStart_Ridazizu.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/objects/FindObjects.h"
#include "platform/engine/templates/TemplateFields.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/wilds/Rules_Ridazizu.h"

// Ridazizu's registry entry, with what only the tools read of the machine: its feature replies, its transcript
// lines, the player's answers, its replay picture and its parts' template fields.

MachineRegistry::Parts SlotMachineController_Ridazizu::RegistryParts() {
    MachineRegistry::Parts parts;
    parts.Replies.push_back(
        {"markFeature", MachineFeatureReplies::Decoded<ProtoMessage::CommonBoolean>(
                            TipFreeSpinStartStart_Ridazizu::ReplyEvent,
                            [](const std::shared_ptr<ProtoMessage::CommonBoolean>& reply) {
                                auto data = std::make_shared<CommonEventData>();
                                data->Arg_Bool = reply->value;
                                return data;
                            })});
    return parts;
}

namespace {

// The free-spin ladder shown with the free-spin start pop-up: whenever it takes a press, the wheel spun for the
// next rung or the current one collected, at even odds; the continue panel taken with its OK.
bool AnswerLadder(SlotMachineController&, MachineRegistry::Player& player, MachineRegistry::TapAt at) {
    using Player = MachineRegistry::Player;
    if (at != MachineRegistry::TapAt::StartPopup) return false;
    for (TipFreeSpinStartStart_Ridazizu* ladder : engine::FindObjectsOfType<TipFreeSpinStartStart_Ridazizu>()) {
        if (ladder == nullptr || !ladder->gameObject()->activeInHierarchy()) continue;
        if (ladder->ContinueShown()) {
            if (!player.Looked()) return true;
            player.Say("the player taps OK on the free-spin ladder");
            if (Player::Usable(ladder->Continue_OkBtn.get())) {
                ladder->Continue_OkBtn->Press();
            } else {
                ladder->Continue_Ok();
            }
            return true;
        }
        // The ladder takes no press while its wheel turns, its rungs move or a collect is on its way.
        if (!ladder->SpinReady() || !ladder->CollectReady()) {
            player.Wait();
            return true;
        }
        if (!player.Looked()) return true;
        if (player.Choose(2) == 0) {
            player.Say("the player spins the ladder's wheel for " +
                       std::to_string(slotdef::Rules_Ridazizu::CountOf(ladder->Level() + 1)) + " free spins");
            if (Player::Usable(ladder->Wheel_Container_zhuanpan_SpinBtn.get())) {
                ladder->Wheel_Container_zhuanpan_SpinBtn->Press();
            } else {
                ladder->Wheel_OnSpin();
            }
        } else {
            player.Say("the player collects " + std::to_string(ladder->RungCount()) + " free spins");
            if (Player::Usable(ladder->Right_CollectBtn.get())) {
                ladder->Right_CollectBtn->Press();
            } else {
                ladder->Right_OnCollectClick();
            }
        }
        return true;
    }
    return false;
}

}  // namespace

LUMORA_MACHINE_ENTRY(Ridazizu) {
    auto parts = SlotMachineController_Ridazizu::RegistryParts();
    parts.Transcript = {.Shown = {{TipFreeSpinStartStart_Ridazizu::ShownAt, "free-spin ladder: "},
                                  {SlotMachineController_Ridazizu::ShownCollector, "wild collector: "}}};
    parts.Tap = AnswerLadder;
    parts.Replay.Frame = {.FrameAt = engine::Vector2(10.0f, 5.0f)};
    MachineRegistry::Add<SlotMachineController_Ridazizu>(slotdef::Rules_Ridazizu::Code,
                                                         SlotMachineController_Ridazizu::ClassName, std::move(parts));
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Ridazizu>(
        TipFreeSpinStartStart_Ridazizu::ClassName, [](engine::FieldTable<TipFreeSpinStartStart_Ridazizu>& f) {
            f.Field("Wheel_StopStartDelaySet", &TipFreeSpinStartStart_Ridazizu::Wheel_StopStartDelaySet);
            f.Field("Right_CollectDelaySet", &TipFreeSpinStartStart_Ridazizu::Right_CollectDelaySet);
        });
}
