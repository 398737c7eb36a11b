// Dozozaderez's entry in the machine registry, kept apart from the live machine: the reply it hands the router, its
// transcript's lines, the player's answer to the start pop-up and its replay frame.
#include "machines/freespin/SlotMachineController_Dozozaderez.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/registry/StartPopupChoice.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/freespin/Rules_Dozozaderez.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"

MachineRegistry::Parts SlotMachineController_Dozozaderez::RegistryParts() {
    MachineRegistry::Parts parts;
    parts.Replies.push_back({FeatureCommand, MachineFeatureReplies::Decoded<ProtoMessage::ForestFeatureResp>(
                                                 FeatureEvent, [](const std::shared_ptr<ProtoMessage::ForestFeatureResp>& reply) {
                                                     auto data = std::make_shared<FeatureGameEventData>();
                                                     data->Amount1 = reply->multiplier;
                                                     return data;
                                                 })});
    return parts;
}

namespace {

// The free-spin start pop-up's coin bonus and its choice of free-game types: the coin bonus tapped when offered,
// then one of the offered types at random; a type the pop-up chooses itself (a resumed run) is left to it.
bool AnswerBonusChoice(SlotMachineController& machine, MachineRegistry::Player& player, MachineRegistry::TapAt at) {
    engine::GameObject* tip = machine.FreeSpinStartStartTip.get();
    auto* start = at == MachineRegistry::TapAt::StartPopup && tip != nullptr
                      ? tip->GetComponent<TipFreeSpinStartStart>()
                      : nullptr;
    if (start == nullptr || start->BonusBtn == nullptr || start->TypeSelectBtns.empty()) return false;
    // A known type is chosen by the pop-up itself, and the coins' reveal runs before the types open.
    if (!start->IsEnableSelect) {
        player.Wait();
        return true;
    }
    if (start->state == 1) {
        if (!MachineRegistry::Player::Usable(start->BonusBtn.get()) || !player.Looked()) return true;
        const SpinEventData* spin = start->SpinEventData_N.get();
        std::int64_t coins = spin != nullptr ? spin->GiftBonus : 0;
        if (coins < 1 && spin != nullptr && spin->BonusValue && !spin->BonusValue->empty())
            coins = spin->BonusValue->front();
        player.Say("the player taps the coin bonus: " + NumberFormatter::Format(coins, "N0") + " coins");
        start->BonusBtn->Press();
        return true;
    }
    const auto* forest = dynamic_cast<const SlotMachineController_Dozozaderez*>(&machine);
    return StartPopupChoice::Pick(*start, player, [&](std::size_t type) {
        const auto chosen = static_cast<std::int32_t>(type) + 1;
        // The type by what it plays: its spins and the factor its wins show.
        const std::string plays = forest != nullptr ? ": " + std::to_string(forest->TypeSpins(chosen)) +
                                                          " free spins, wins x" +
                                                          std::to_string(forest->TypeFactor(chosen))
                                                    : std::string();
        return "free-game type: the player chooses type " + std::to_string(chosen) + " of " +
               std::to_string(start->TypeSelectBtns.size()) + plays;
    });
}

}  // namespace

LUMORA_MACHINE_ENTRY(Dozozaderez) {
    auto parts = SlotMachineController_Dozozaderez::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_Dozozaderez::ShownTokens, "free-game tokens: "},
                                  {SlotMachineController_Dozozaderez::ShownBonusReveal, "coin bonus: "}}};
    parts.Tap = AnswerBonusChoice;
    // The replay's background: a light blue veil over the winner's picture.
    parts.Replay.Frame = {.BackgroundSize = engine::Vector2(898.0f, 530.0f),
                          .BackgroundColour = engine::Color(0.50980395f, 0.8627451f, 1.0977777f, 0.3137255f)};
    MachineRegistry::Add<SlotMachineController_Dozozaderez>(
        slotdef::Rules_Dozozaderez::Code, SlotMachineController_Dozozaderez::ClassName, std::move(parts));
}
