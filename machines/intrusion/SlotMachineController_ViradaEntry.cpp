#include "machines/intrusion/SlotMachineController_Virada.h"

#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/replies/Svr_ViradaFeatureConfigEventData.h"
#include "app/replies/Svr_ViradaFeatureEventData.h"
#include "machines/intrusion/TipFreeSpinStartStart_Virada.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/templates/TemplateFields.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/intrusion/Rules_Virada.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

// Virada's registry entry, with what only the tools read of the machine: its feature replies, its transcript lines,
// the player's answers, its replay picture and its parts' template fields.

namespace {

using Tip = TipFreeSpinStartStart_Virada;
using Replies = MachineFeatureReplies;

}  // namespace

MachineRegistry::Parts SlotMachineController_Virada::RegistryParts() {
    MachineRegistry::Parts parts;
    parts.Replies.push_back({"viradaFeature", [](const realtime::ParamObjectPtr& params) {
                                 const auto reply = ReplyPayload::Message<ProtoMessage::ViradaFeatureResp>(params);
                                 if (!reply) return;
                                 auto& kept = Tip::Svr_ViradaFeatureEventData_N;
                                 if (!kept) kept = std::make_shared<Svr_ViradaFeatureEventData>();
                                 kept->ViradaFeatureResp_N = reply;
                                 Dispatcher::Dispatch(Tip::ResultEvent);
                             }});
    parts.Replies.push_back({"viradaFeatureConfig",
                             Replies::Decoded<ProtoMessage::ViradaFeatureConfig>(
                                 Tip::ConfigEvent, [](const std::shared_ptr<ProtoMessage::ViradaFeatureConfig>& reply) {
                                     auto data = std::make_shared<Svr_ViradaFeatureConfigEventData>();
                                     data->ViradaFeatureConfig_N = reply;
                                     return data;
                                 })});
    // The wheel's jackpot keeps its coin change in the kept record; the pop-up shows it.
    parts.CoinCauses.push_back({"viradaJackpot", [](ClientBase&, const Replies::Update& update) {
                                    auto& kept = Tip::Svr_ViradaFeatureEventData_N;
                                    if (!kept) kept = std::make_shared<Svr_ViradaFeatureEventData>();
                                    kept->Svr_ChipsUpdateEventData_N = Replies::CoinChange(update, false, true);
                                }});
    return parts;
}

namespace {

// The step wheel shown in place of the free-spin start pop-up: spun whenever it takes a press, until it closes; its
// continue panel taken with its OK. A player who takes no prize leaves it unspun (its sectors pay prizes in place
// of free spins): the trigger's free spins play.
bool AnswerStepWheel(SlotMachineController& machine, MachineRegistry::Player& player, MachineRegistry::TapAt at) {
    using Player = MachineRegistry::Player;
    engine::GameObject* tip = machine.FreeSpinStartStartTip.get();
    auto* wheel = at == MachineRegistry::TapAt::StartPopup && tip != nullptr
                      ? tip->GetComponent<TipFreeSpinStartStart_Virada>()
                      : nullptr;
    if (wheel == nullptr || !wheel->gameObject()->activeInHierarchy()) return false;
    if (wheel->ContinueShown()) {
        if (!player.Looked()) return true;
        player.Say("the player taps OK on the continue panel");
        if (Player::Usable(wheel->Continue_OkBtn.get())) {
            wheel->Continue_OkBtn->Press();
        } else {
            wheel->Continue_Ok();
        }
        return true;
    }
    // The wheel takes no press before its configuration, while it turns or while a sector is collected.
    if (!wheel->SpinReady()) {
        player.Wait();
        return true;
    }
    if (!player.Looked()) return true;
    if (!player.TakesPrizes()) {
        player.Say("the player leaves the step wheel");
        wheel->Leave();
        player.Answered();
        return true;
    }
    player.Say("the player spins the step wheel");
    if (Player::Usable(wheel->Wheel_Center_WheelSpinBtn.get())) {
        wheel->Wheel_Center_WheelSpinBtn->Press();
    } else {
        wheel->OnWheel_Spin();
    }
    player.Answered();
    return true;
}

}  // namespace

LUMORA_MACHINE_ENTRY(Virada) {
    auto parts = SlotMachineController_Virada::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_Virada::ShownColumns, "wild columns: "},
                                  {SlotMachineController_Virada::ShownExtraRow, "extra row: "}},
                        // The trigger's step wheel pays free spins of a sector's count or a jackpot in their place.
                        .AwardChosen = true,
                        .AwardSetBy = "the step wheel"};
    parts.Tap = AnswerStepWheel;
    // The still picture of a broadcast win: in free spins symbol 12 shows its free-spin face.
    parts.Replay.Draw = [](ReplayPicture& picture) {
        const ReplayPicture::SymbolList symbols = picture.Symbols();
        picture.Lay(symbols, true);
        ReplayPicture::CellSteps steps;
        if (picture.IsFreeSpin()) {
            const auto& dealt = picture.CurReelSymbolResultDataListDic;
            steps.BeforeInit = [&dealt](SymbolController& cell, std::int32_t reel, std::int32_t position) {
                const auto& symbol = dealt.at(reel)[static_cast<std::size_t>(position)];
                if (symbol != nullptr && symbol->Id == 12) cell.SymbolSpriteNameSet = "13";
            };
        }
        picture.Cells(steps);
        picture.DrawOrder();
        picture.Show();
    };
    MachineRegistry::Add<SlotMachineController_Virada>(slotdef::Rules_Virada::Code,
                                                       SlotMachineController_Virada::ClassName, std::move(parts));
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Virada>(
        TipFreeSpinStartStart_Virada::ClassName, [](engine::FieldTable<TipFreeSpinStartStart_Virada>& f) {
            f.Field("Wheel_StopStartDelaySet", &TipFreeSpinStartStart_Virada::Wheel_StopStartDelaySet);
            f.Field("Wheel_CollectDelaySet", &TipFreeSpinStartStart_Virada::Wheel_CollectDelaySet);
        });
}
