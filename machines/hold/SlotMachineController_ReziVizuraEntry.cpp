// The machine's registry entry and what serves only the tools (the headless player, the round check, the replay).

#include "machines/hold/SlotMachineController_ReziVizura.h"

#include <array>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "app/bus/CommonEventData.h"
#include "app/payloads/SpinEventData.h"
#include "machines/hold/TipReSpinAddCound_66.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayChips.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/hold/Rules_ReziVizura.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/SymbolController.h"
#include "ui/effects/numbers/IconNumberAuto.h"

// Supplies the reply part alone; the entry at the end of the file adds transcript, tap and replay
// to the same parts before registering them. The "chargeReSpin" answer is decoded as a
// CommonInteger and repacked as CommonEventData, with its number in Arg_Int, under the count
// pick's AnswerEvent.
MachineRegistry::Parts SlotMachineController_ReziVizura::RegistryParts() {
    MachineRegistry::Parts parts;
    parts.Replies.push_back({"chargeReSpin", MachineFeatureReplies::Decoded<ProtoMessage::CommonInteger>(
                                                 TipReSpinAddCound_66::AnswerEvent,
                                                 [](const std::shared_ptr<ProtoMessage::CommonInteger>& reply) {
                                                     auto data = std::make_shared<CommonEventData>();
                                                     data->Arg_Int = reply->value;
                                                     return data;
                                                 })});
    return parts;
}

// The player taps one of the cards of the count pick at random once it takes a tap.
bool SlotMachineController_ReziVizura::PlayerTap(SlotMachineController& machine, MachineRegistry::Player& player,
                                                 MachineRegistry::TapAt at) {
    // A machine of another class and a pick that is not linked both end as a null pick here, so
    // the one test below covers them.
    auto* rezi = dynamic_cast<SlotMachineController_ReziVizura*>(&machine);
    TipReSpinAddCound_66* pick = rezi != nullptr ? rezi->TipReSpinAddCound_66_N.get() : nullptr;
    if (at != MachineRegistry::TapAt::Frame || pick == nullptr || !pick->gameObject()->activeInHierarchy())
        return false;
    // Indexes into TypeSelectBtns, not the buttons themselves. From here on the answer is true
    // even when no tap goes out, since the pick is on screen.
    const std::vector<std::size_t> cards = MachineRegistry::Player::UsableOf(pick->TypeSelectBtns);
    // The cards take no tap once one is picked.
    if (cards.empty() || !player.Looked()) return true;
    // Choose picks a place in the usable list, which then gives the button's own index. With cards
    // 0 and 2 usable, a choice of 1 presses button 2 and is reported as card 3.
    const std::size_t card = cards[player.Choose(cards.size())];
    player.Say("the player taps card " + std::to_string(card + 1));
    pick->TypeSelectBtns[card]->Press();
    return true;
}

// Gathers marks, extras and the series' kind from the stored message first, then hands them to
// ReplayChips through callbacks. Those callbacks hold the local arrays by reference, so they may
// be called only while this function runs.
void SlotMachineController_ReziVizura::DrawReplay(ReplayPicture& picture) {
    constexpr std::int32_t kBoard = 15;
    const auto* message = picture.Message;
    // Marked (charged) chips and the extra multipliers by board cell, row by row from the top-left.
    std::array<bool, kBoard> marked{};
    // Zero is the neutral extra: without a message, or for cells past the end of a short
    // bonus_list, a chip's label uses its own multiplier alone.
    std::array<std::int32_t, kBoard> extras{};
    if (message != nullptr) {
        for (const std::int32_t at : message->marked_indexes)
            if (at >= 0 && at < kBoard) marked[static_cast<std::size_t>(at)] = true;
        // Stops at the shorter of the two lists, so entries beyond the fifteenth are ignored.
        for (std::size_t k = 0; k < message->bonus_list.size() && k < extras.size(); ++k)
            extras[k] = message->bonus_list[k];
    }
    auto record = picture.SpinRecord(true);
    // The default kind by spin type; a series' kind of "2" or "3" below overrides it.
    record->InFreeSpinType = record->IsFreeSpin ? 1 : 0;
    record->BetMultiplier = picture.BetMultiplier();
    // A series' kind: plain (every chip its plain look) or charged (every chip charged).
    if (message != nullptr && message->params.size() > 6) {
        // Any other text leaves both the marks read from marked_indexes and the default kind as
        // they are.
        if (message->params[6] == "2") {
            marked.fill(false);
            record->InFreeSpinType = 2;
        } else if (message->params[6] == "3") {
            marked.fill(true);
            record->InFreeSpinType = 3;
        }
    }
    // Positions count from the bottom row up, while the message counts cells from the top-left.
    // Reel 1 at position 2 is cell 1, and reel 1 at position 0 is 1 + 5 * 2 = 11.
    const auto cell = [](std::int32_t reel, std::int32_t position) {
        return static_cast<std::size_t>(reel + 5 * (2 - position));
    };
    // Asked before cell() is used as an index: position 3 would make the sum negative, and the
    // cast would turn that into an index far past the arrays.
    const auto onBoard = [](std::int32_t reel, std::int32_t position) { return reel < 5 && position < 3; };
    ReplayPicture::CellSteps steps;
    steps.Record = [record] { return record; };
    steps.BeforeInit = [&](SymbolController& symbol, std::int32_t reel, std::int32_t position) {
        // A symbol without a sprite name set has no look to swap and is left alone.
        if (symbol.SymbolSpriteNameSet.empty()) return;
        symbol.SymbolSpriteNameSet = onBoard(reel, position) && marked[cell(reel, position)]
                                         ? std::to_string(ChargedLook)
                                         : std::to_string(ChipId);
    };
    ReplayChips{
        .Band = ChipBand(),
        .Faces = {{ChipBand().FirstChip, ChipBand().LastChip, std::to_string(ChipId)}},
        .LabelledAbove = ChipId - 1,
        .JackpotY = 0.0f,
        .ByCount = false,
        .LabelOf =
            [&](const HoldChipTable& chips, const ChipSymbolData& chip, std::int32_t reel, std::int32_t position) {
                // Jackpot chips take the table's label at the bet, without the cell's extra.
                if (chips.IsJackpotChip(chip.Id)) return chips.Label(chip, picture.Bet);
                HoldChipTable::ChipLabel label;
                const std::int64_t extra = onBoard(reel, position) ? extras[cell(reel, position)] : 0;
                // With a bet multiplier of 100, a chip of 5 and an extra of 2, the label is 100 *
                // (5 + 2) = 700; without the extra it is 500.
                label.Value = record->BetMultiplier * (chip.Multiplier + extra);
                return label;
            }}
        .Draw(picture, steps);
}

LUMORA_MACHINE_ENTRY(ReziVizura) {
    auto parts = SlotMachineController_ReziVizura::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_ReziVizura::ShownKind, "re-spin kind: "},
                                  {SlotMachineController_ReziVizura::ShownExtra, "extra multipliers: "},
                                  {SlotMachineController_ReziVizura::ShownLooks, "charged looks: "},
                                  {SlotMachineController_ReziVizura::ShownLanding, "chips land: "},
                                  {SlotMachineController_ReziVizura::ShownChange, "series start: "},
                                  {SlotMachineController_ReziVizura::ShownJackpot, "jackpot chip: "},
                                  {TipReSpinAddCound_66::ShownAt, "count pick: "}},
                        .Cell = SlotMachineController_ReziVizura::ChipCells()};
    parts.Tap = SlotMachineController_ReziVizura::PlayerTap;
    parts.Replay = {.Frame = ReplayFrame::Framed(0.0f, 0.0f, -6.0f),
                    .Draw = SlotMachineController_ReziVizura::DrawReplay};
    // The parts are moved away here, so whatever is set on them has to be set above.
    MachineRegistry::Add<SlotMachineController_ReziVizura>(
        slotdef::Rules_ReziVizura::Code, SlotMachineController_ReziVizura::ClassName, std::move(parts));
    engine::TemplateFields::Declare<TipReSpinAddCound_66>(TipReSpinAddCound_66::ClassName);
}
