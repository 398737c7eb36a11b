// VureridUvavu's registry entry and what of it only the tools use (the live machine is beside it).
#include "machines/pick/SlotMachineController_VureridUvavu.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/registry/StartPopupChoice.h"
#include "machines/kit/reels/StickyWilds.h"
#include "machines/kit/reels/WinGroup.h"
#include "machines/pick/TipFreeSpinStartStart_VureridUvavu.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/pick/Rules_VureridUvavu.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/BottomBar.h"
#include <array>
#include <optional>
#include <vector>
#include "app/text/Extension.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "ui/audio/AudioManager.h"

// Starts from the pick kit's shared parts and changes two of them. CoinCauses is assigned whole,
// so whatever the shared parts held there is replaced, while Replies is added to and keeps its
// earlier entries.
MachineRegistry::Parts SlotMachineController_VureridUvavu::RegistryParts() {
    using Replies = MachineFeatureReplies;
    auto parts = PickRegistryParts(Shared::PickCommand, SelectReplyEvent);
    // The prize of its pick clears the replies' jackpot_select_result; a pool won by another way pays as a prize.
    parts.CoinCauses = {{Shared::PickCommand, Replies::PickPrize(Replies::PendingPick::Select)},
                        {Shared::PoolCommand, Replies::Prize(true)}};
    // The reply to FeatureCommand is a bare list of integers. It is repacked into a new
    // CommonEventData, as Args_Int, for the listeners of TurnBigEvent, so they read one payload
    // type and not the protocol message.
    parts.Replies.push_back({Shared::FeatureCommand,
                             Replies::Decoded<ProtoMessage::CommonIntegerList>(
                                 TurnBigEvent, [](const std::shared_ptr<ProtoMessage::CommonIntegerList>& reply) {
                                     auto data = std::make_shared<CommonEventData>();
                                     data->Args_Int = Replies::ListOf(reply->value);
                                     return data;
                                 })});
    return parts;
}

// Draws a recorded spin in one pass: the symbols are laid, the chips of the message are sorted
// into a table by cell, and the cell steps then dress each chip symbol from that table. The table
// has to be full before Cells is called, since AfterInit reads it.
void SlotMachineController_VureridUvavu::DrawReplay(ReplayPicture& picture) {
    picture.Lay(picture.Symbols(), false);
    // The board's chips by cell; a chip listed past the board is left out.
    std::array<std::optional<Shared::RisingChip>, Shared::Cells> board{};
    // Without a message the table stays empty, and chip symbols are then drawn without a value.
    if (picture.Message != nullptr) {
        for (const auto& listed : picture.Message->rising_chips) {
            if (listed == nullptr) continue;
            // The range is tested before the cast below, because a negative index turned into
            // size_t would become a huge one. With 15 cells, say, 0 to 14 pass and 15 is warned
            // about and skipped.
            if (listed->index < 0 || listed->index >= Shared::Cells) {
                AppUtilities::Debugger::Warn("VureridUvavu replay: a rising chip at cell {0} is off the board",
                                             std::to_string(listed->index));
                continue;
            }
            // Two chips listed for the same cell do not add up: the later entry replaces the
            // earlier one.
            board[static_cast<std::size_t>(listed->index)] = Shared::RisingChip{listed->type, listed->value, listed->index};
        }
    }
    const IconNumberAuto* green = picture.MachineObject != nullptr
                                      ? ChildParts::Part<IconNumberAuto>(picture.MachineObject, GreenWidgetName)
                                      : nullptr;
    const IconNumberAuto* red = picture.MachineObject != nullptr
                                    ? ChildParts::Part<IconNumberAuto>(picture.MachineObject, RedWidgetName)
                                    : nullptr;
    // Chip values are kept in units of the bet multiplier. A chip of value 5 at a multiplier of
    // 200 is dressed with 1000.
    const std::int64_t unit = picture.BetMultiplier();
    // The steps hold references to the picture, the table, the unit and the two widgets, which are
    // locals or arguments here, so they must not be kept or run after this function returns.
    ReplayPicture::CellSteps steps;
    steps.Record = [&picture] { return picture.SpinRecord(true); };
    steps.AfterInit = [&](SymbolController& cell, std::int32_t reel, std::int32_t position) {
        if (cell.CurSymbolData == nullptr) return;
        // Clearing the children and restoring full alpha come before the chip test, so they reach
        // any cell that has a symbol, not just the chips.
        cell.SymbolIcon_ClearChildren();
        cell.SetSymbolIconAlpha(1.0f);
        // A reel or row beyond the board has no entry in the table. The test stands before CellOf
        // because its result indexes the array directly.
        if (cell.CurSymbolData->Id != Shared::Chip || reel >= Shared::Reels || position >= Shared::Rows) return;
        const auto& chip = board[static_cast<std::size_t>(Shared::CellOf(reel, position))];
        // A chip symbol that the message lists no chip for keeps its plain icon.
        if (!chip) return;
        // The name is built from reel and row, such as "Chip_2_1" for reel 2, position 1, which
        // keeps the chips of one picture apart.
        DressChip(cell, *chip, "Chip_" + std::to_string(reel) + "_" + std::to_string(position), chip->Value * unit,
                  green, red);
    };
    picture.Cells(steps);
    // Wilds and the chips over the others; scatters stay in place.
    picture.DrawOrder([](const SymbolData& symbol) { return symbol.Id > Shared::Mystery; }, false);
    picture.Show();
    picture.AreaAt(0.0f, -50.0f);
}

namespace {

// The player's choice of the feature, at random among what the pop-up offers.
bool AnswerChoice(SlotMachineController& machine, MachineRegistry::Player& player, MachineRegistry::TapAt at) {
    engine::GameObject* tip = machine.FreeSpinStartStartTip.get();
    // False means the tap was not answered here: it came from another place than the start pop-up,
    // or there is no pop-up, or the pop-up is of another class. The player is left untouched in
    // these cases.
    if (at != MachineRegistry::TapAt::StartPopup || tip == nullptr) return false;
    auto* start = tip->GetComponent<TipFreeSpinStartStart_VureridUvavu>();
    if (start == nullptr) return false;
    // While a choice is already running or the buttons are not yet open to selection, the player
    // waits. True is still returned, since the tap belongs to this pop-up even though nothing was
    // picked.
    if (start->Choosing() || !start->IsEnableSelect) {
        player.Wait();
        return true;
    }
    // Buttons are numbered from 0 here but from 1 in Describe, so button 0 is described as choice
    // 1.
    return StartPopupChoice::Pick(*start, player, [](std::size_t button) {
        return "feature choice: the player takes " +
               TipFreeSpinStartStart_VureridUvavu::Describe(static_cast<std::int32_t>(button) + 1);
    });
}

}  // namespace

// Completes the parts from RegistryParts with the transcript, the tap answer and the replay
// drawing, then registers the machine under its rules' code and class name.
LUMORA_MACHINE_ENTRY(VureridUvavu) {
    auto parts = SlotMachineController_VureridUvavu::RegistryParts();
    parts.Transcript = {
        .Shown = {{TipFreeSpinStartStart_VureridUvavu::ShownChoice, "feature choice: "},
                  {SlotMachineController_VureridUvavu::ShownTurnBig, "chip: "},
                  {SlotMachineController_VureridUvavu::ShownCollector, "re-spin: "},
                  {SlotMachineController_VureridUvavu::ShownCollection, "chips collected: "},
                  {SlotMachineController_VureridUvavu::ShownChips, "chips: "},
                  {SlotMachineController_VureridUvavu::ShownBoard, "board: "},
                  {SlotMachineController_VureridUvavu::ShownChipIntoPopup, "chip into the pop-up: "},
                  {SlotMachineController_VureridUvavu::ShownChipWild, "chip wild: "},
                  {SlotMachineController_VureridUvavu::ShownChipFlight, "chip flies: "}}};
    parts.Tap = AnswerChoice;
    parts.Replay = {.Frame = ReplayFrame::Framed(0.0f, 0.0f, 59.0f), .Draw = SlotMachineController_VureridUvavu::DrawReplay};
    // The parts are moved into the registry, so anything still to be set on them has to be set
    // above this line.
    MachineRegistry::Add<SlotMachineController_VureridUvavu>(slotdef::Rules_VureridUvavu::Code,
                                                             SlotMachineController_VureridUvavu::ClassName,
                                                             std::move(parts));
    engine::TemplateFields::Declare<TipFreeSpinStartStart_VureridUvavu>(TipFreeSpinStartStart_VureridUvavu::ClassName);
    JackpotPickScene::DeclareTemplateClasses();
}
