// Didaverurida's registry entry and what of it only the tools use (the live machine is beside it).
#include "machines/pick/SlotMachineController_Didaverurida.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/jackpot/GoldPaysBar.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/registry/TipPlacing.h"
#include "machines/pick/DidaveruridaJackpotSelectItem.h"
#include "machines/pick/TipChooseJackpot_DidaverUrida.h"
#include "machines/pick/TipEndJackpot_DidaverUrida.h"
#include "machines/pick/TipFreeSpinStartStart_DidaverUrida.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/FindObjects.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/Definition.h"
#include "slotdef/pick/Rules_Didaverurida.h"
#include "slots/engine/bundle/ABSlotSound.h"
#include "slots/engine/data/BetData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/symbols/SymbolController.h"
#include "ui/audio/AudioManager.h"

// Puts together what the registry needs of the machine's two commands. The pick command stands in
// both tables: under Replies for the answer to a pick, under CoinCauses for the coin update that
// pays its prize.
MachineRegistry::Parts SlotMachineController_Didaverurida::RegistryParts() {
    using Replies = MachineFeatureReplies;
    const auto choice = Replies::Decoded<ProtoMessage::DeduzezeFeatureResp>(
        TipFreeSpinStartStart_DidaverUrida::FeatureEvent,
        [](const std::shared_ptr<ProtoMessage::DeduzezeFeatureResp>& r) {
            // The choice's answer travels in the general feature payload: Amount1 carries the
            // free-spin count and Amount2 the wild count, so a listener has to read them in that
            // order.
            auto data = std::make_shared<FeatureGameEventData>();
            data->Amount1 = r->free_spin_count;
            data->Amount2 = r->wild_count;
            return data;
        });
    // The prize asks for the pools again.
    const auto prize = [paid = Replies::Prize(false)](ClientBase& client, const Replies::Update& update) {
        // The payment runs first, then the pending pick is cleared and the pools are asked for. A
        // pick left pending would keep PickHolds true, and with it "Spin" refused and free spins
        // waiting.
        paid(client, update);
        Replies::ClearPendingPick(Replies::PendingPick::Deduzeze);
        client.AskPools(slotdef::Rules_Didaverurida::JackpotPools);
    };
    return {.Replies = {{ChoiceCommand, choice},
                        {PickCommand, Replies::JackpotSelect(TipChooseJackpot_DidaverUrida::ReplyEvent)}},
            .CoinCauses = {{PickCommand, prize}},
            .Capture = {}};
}

namespace {

// In place of the free-spin start pop-up, one of the five free-spin choices at random; in any frame, one of the
// face-down items of the jackpot choice at random whenever it takes a pick.
bool AnswerChoices(SlotMachineController& machine, MachineRegistry::Player& player, MachineRegistry::TapAt at) {
    // A true result means a pop-up was met, even when the player still waits; false means that
    // neither branch found one to answer. At the start pop-up the function returns from this
    // block, so the jackpot choice is not looked at there.
    if (at == MachineRegistry::TapAt::StartPopup) {
        engine::GameObject* tip = machine.FreeSpinStartStartTip.get();
        auto* choice = tip != nullptr ? tip->GetComponent<TipFreeSpinStartStart_DidaverUrida>() : nullptr;
        if (choice == nullptr) return false;
        if (!choice->IsEnableSelect) {
            player.Wait();
            return true;
        }
        if (!player.Looked()) return true;
        // Choose draws from zero while the options count from one, so a draw of 0 becomes option 1
        // and a draw of 4 option 5. ChoiceText and OnOk both take the one-based number.
        const int option = static_cast<int>(player.Choose(TipFreeSpinStartStart_DidaverUrida::Choices)) + 1;
        player.Say("free-spin choice: " + TipFreeSpinStartStart_DidaverUrida::ChoiceText(option));
        choice->OnOk(option);
        player.Answered();
        return true;
    }
    for (TipChooseJackpot_DidaverUrida* popup : engine::FindObjectsOfType<TipChooseJackpot_DidaverUrida>()) {
        if (popup == nullptr || !popup->gameObject()->activeInHierarchy()) continue;
        // A pop-up that is up but takes no pick now, or has none left, makes the player wait
        // instead of ending the search with false.
        if (!popup->IsEnableSelect || !popup->HasPicksLeft()) {
            player.Wait();
            return true;
        }
        // Items still flying in show no button to tap.
        std::vector<std::size_t> faceDown;
        // Collects the indexes of the items that can be tapped, so the draw below runs over these
        // alone. With items 0 and 3 already turned the list begins 1, 2, 4, and a draw of 2 picks
        // index 4, spoken as item 5.
        for (std::size_t i = 0; i < popup->JackpotSelectItems.size(); ++i) {
            const auto* item = popup->JackpotSelectItems[i].get();
            if (item != nullptr && !item->IsSelected() && MachineRegistry::Player::Usable(item->btn.get()))
                faceDown.push_back(i);
        }
        if (faceDown.empty() || !player.Looked()) return true;
        const std::size_t item = faceDown[player.Choose(faceDown.size())];
        player.Say("the player picks item " + std::to_string(item + 1));
        // Unlike the free-spin choice, this OnOk takes the zero-based index; only the spoken text
        // adds one.
        popup->OnOk(static_cast<std::int32_t>(item));
        return true;
    }
    return false;
}

}  // namespace

LUMORA_MACHINE_ENTRY(Didaverurida) {
    // The live parts come first, and the tap answers and the transcript are added to the same
    // object before it is moved into the registry; parts must not be used after that call. What is
    // shown under ShownBackground enters the transcript with the prefix "background: ".
    auto parts = SlotMachineController_Didaverurida::RegistryParts();
    parts.Tap = AnswerChoices;
    parts.Transcript = {.Shown = {{SlotMachineController_Didaverurida::ShownBackground, "background: "}}};
    MachineRegistry::Add<SlotMachineController_Didaverurida>(
        slotdef::Rules_Didaverurida::Code, SlotMachineController_Didaverurida::ClassName, std::move(parts));
}
