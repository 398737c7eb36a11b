// The machine's registry entry and what serves only the tools (the headless player, the round check, the replay).

#include "machines/hold/SlotMachineController_RivaveRize.h"

#include <string>
#include <utility>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_RivaveRizeBoughtGameBonusEventData.h"
#include "app/replies/Svr_RivaveRizeBoughtGameEventData.h"
#include "machines/hold/SlotChipController_63.h"
#include "machines/hold/TipFreeSpinStartStart_RivaveRize.h"
#include "machines/kit/hold/HoldAndSpinMachine.h"
#include "machines/kit/replay/ReplayChips.h"
#include "machines/kit/registry/StartPopupChoice.h"
#include "net/ClientBase.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/time/Time.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/ChipTable.h"
#include "slotdef/hold/Rules_RivaveRize.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/BottomBar.h"

// The entry macro below starts from these parts and adds the transcript, the tap handler and the
// replay picture before it registers the machine. What is set here ties the server's message names
// to events on the bus.
MachineRegistry::Parts SlotMachineController_RivaveRize::RegistryParts() {
    using Replies = MachineFeatureReplies;
    MachineRegistry::Parts parts;
    parts.Replies = {
        {"starFeature",
         [](const realtime::ParamObjectPtr& params) {
             // An answer that holds no pick ends here without an event, so nothing that listens
             // for AnswerEvent hears of it. A pick travels on as the Name of a plain
             // CommonEventData.
             const auto answer = ReplyPayload::PickAnswer(params);
             if (!answer) return;
             auto data = std::make_shared<CommonEventData>();
             data->Name = *answer;
             Dispatcher::Dispatch(TipFreeSpinStartStart_RivaveRize::AnswerEvent, data);
         }},
        {"starBoughtGame", Replies::Decoded<ProtoMessage::StarBoughtGameResp>(
                               BoughtGameEvent, [](const std::shared_ptr<ProtoMessage::StarBoughtGameResp>& reply) {
                                   // The decoded reply is wrapped, not read: its index and amounts
                                   // are matched against the awaited wild later, in the machine's
                                   // own handler.
                                   auto data = std::make_shared<Svr_RivaveRizeBoughtGameEventData>();
                                   data->Svr_StarBoughtGameResp_N = reply;
                                   return data;
                               })}};
    // The bought game pays as its bonus: the collection hands the coin change on when it has counted every chip.
    parts.CoinCauses = {{"starBoughtGame",
                         [](ClientBase&, const Replies::Update& update) {
                             // The coin change goes inside the bonus event instead of out on its
                             // own, which leaves the moment it is applied to whoever handles
                             // BoughtGameBonusEvent.
                             auto bonus = std::make_shared<Svr_RivaveRizeBoughtGameBonusEventData>();
                             bonus->Svr_ChipsUpdateEventData_N = Replies::CoinChange(update, false, true);
                             Dispatcher::Dispatch(BoughtGameBonusEvent, bonus);
                         }},
                        {"starJackpot", Replies::Nothing()}};
    return parts;
}

namespace {

// The start pop-up's types, at random.
bool AnswerTypes(SlotMachineController& machine, MachineRegistry::Player& player, MachineRegistry::TapAt at) {
    // This runs on taps of other places too, and when no pop-up exists or the pop-up is another
    // machine's type. In those cases it returns false and has done nothing.
    engine::GameObject* tip = machine.FreeSpinStartStartTip.get();
    if (at != MachineRegistry::TapAt::StartPopup || tip == nullptr) return false;
    auto* start = tip->GetComponent<TipFreeSpinStartStart_RivaveRize>();
    if (start == nullptr) return false;
    // While a type is already being selected the player waits, and true reports the tap as
    // handled, so no second pick is made on top of the first.
    if (start->TypeSelecting()) {
        player.Wait();
        return true;
    }
    // The choice counts from 0 while the free-spin types count from 1: choice 0 is described as
    // type 1 (twin reels) and choice 1 as type 2 (wild reels).
    return StartPopupChoice::Pick(*start, player, [](std::size_t type) {
        return "free-spin type: the player takes " +
               TipFreeSpinStartStart_RivaveRize::Describe(static_cast<std::int32_t>(type) + 1);
    });
}

}  // namespace

LUMORA_MACHINE_ENTRY(RivaveRize) {
    auto parts = SlotMachineController_RivaveRize::RegistryParts();
    // Pairs each report channel with the words that open its lines in the transcript. A channel
    // the machine reports on needs an entry here to get its own opening words.
    parts.Transcript = {.Shown = {{SlotMachineController_RivaveRize::ShownCollection, "collector wilds: "},
                                  {TipFreeSpinStartStart_RivaveRize::ShownChoice, "free-spin type: "},
                                  {SlotMachineController_RivaveRize::ShownReels, "reels: "},
                                  {SlotMachineController_RivaveRize::ShownLanding, "landing: "}}};
    parts.Tap = AnswerTypes;
    // The still picture of a broadcast win: five reels, each chip on its face with its value (its multiplier of the
    // bet, halves to the even coin) or its jackpot's name, the collector wilds and the chips drawn over the others.
    parts.Replay = {.Frame = ReplayFrame::Framed(0.0f, 0.0f, 0.0f), .Draw = [](ReplayPicture& picture) {
                        using Rules = slotdef::Rules_RivaveRize;
                        // The replay builds its own chip band from the Rules constants, because no
                        // machine object exists to ask when a still picture is drawn.
                        HoldChipTable::Layout band;
                        band.FirstChip = Rules::FirstChip;
                        band.LastChip = Rules::LastChip;
                        // Both ends are included: with jackpot chips 23 to 26 the list becomes 23,
                        // 24, 25, 26, in tier order from the lowest id.
                        for (std::int32_t id = Rules::FirstJackpotChip; id <= Rules::LastChip; ++id)
                            band.JackpotChips.push_back(id);
                        band.Decimals = true;
                        // One face entry covers the whole chip range, so a chip of any id in it is
                        // drawn on the ChipFace picture and told apart by its label. With the
                        // second collector wild at 13 the bound is 12, which puts 13 and the chips
                        // from 14 up above it.
                        ReplayChips{.Band = band,
                                    .Faces = {{Rules::FirstChip, Rules::LastChip, std::to_string(Rules::ChipFace)}},
                                    .LabelledAbove = Rules::SecondCollectorWild - 1,
                                    .JackpotY = 0.0f,
                                    .ByCount = false,
                                    .FiveReels = true}
                            .Draw(picture);
                    }};
    // The parts are moved into the registry here, so anything still to be set on them has to come
    // before this call.
    MachineRegistry::Add<SlotMachineController_RivaveRize>(
        SlotMachineController_RivaveRize::Code, SlotMachineController_RivaveRize::ClassName, std::move(parts));
    engine::TemplateFields::Declare<TipFreeSpinStartStart_RivaveRize>(TipFreeSpinStartStart_RivaveRize::ClassName);
    engine::TemplateFields::Declare<SlotChipController_63>(SlotChipController_63::ClassName);
}
