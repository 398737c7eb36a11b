// DuzuRoza in the machine registry: the feature reply it decodes, its free spins for the round check, its transcript
// lines and cells, the player's answers to the ladder's pop-ups and its replay picture; its grids' template.
#include "machines/cell_respin/SlotMachineController_DuzuRoza.h"

#include <memory>
#include <string>
#include <utility>

#include "app/payloads/BetEventData.h"
#include "app/payloads/FeatureGameEventData.h"
#include "machines/cell_respin/SlotMachineController_DuzuRoza_Cells.h"
#include "machines/cell_respin/SlotMachineController_DuzuRoza_S.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayChips.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/templates/TemplateFields.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/cell_respin/Rules_DuzuRoza.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "ui/effects/numbers/IconNumberAuto.h"

MachineRegistry::Parts SlotMachineController_DuzuRoza::RegistryParts() {
    MachineRegistry::Parts parts;
    parts.Replies.push_back(
        {"zivudirFeature", MachineFeatureReplies::Decoded<ProtoMessage::ZivudirFeatureResp>(
                               "DuzuRoza_GetFeature", [](const std::shared_ptr<ProtoMessage::ZivudirFeatureResp>& r) {
                                   auto data = std::make_shared<FeatureGameEventData>();
                                   data->Amount1 = r->bet;
                                   data->Amount2 = r->leftSpin;
                                   data->Amount3 = r->feature_mode;
                                   return data;
                               })});
    parts.Transcript = {
        .Shown = {{ShownGrid, "grid: "},
                  {ShownCollection, "chip collection: "},
                  {ShownLadder, "ladder: "},
                  {ShownPools, "jackpot pools: "},
                  {SlotMachineController_DuzuRoza_S::ShownWilds, "wilds: "},
                  {SlotMachineController_DuzuRoza_S::ShownEffects, "effects: "}},
        // Each grid's chip shows its coins at the bet, a jackpot chip its pool's name.
        .Cell = MachineRegistry::CellTextOf<SlotMachineController_DuzuRoza_Cells>(
            [](const SlotMachineController_DuzuRoza_Cells& cells, std::int32_t, const SymbolData& symbol) {
                return cells.Chips.CellText(symbol, cells.BetShown());
            },
            MachineRegistry::CellTextOf<SlotMachineController_DuzuRoza_S>(
                [](const SlotMachineController_DuzuRoza_S& grid, std::int32_t, const SymbolData& symbol) {
                    return grid.Chips.CellText(symbol, grid.BetShown());
                }))};
    parts.Tap = MachineRegistry::TapOf<SlotMachineController_DuzuRoza>([](SlotMachineController_DuzuRoza& host,
                                                                          MachineRegistry::Player& player,
                                                                          MachineRegistry::TapAt at) {
        if (at != MachineRegistry::TapAt::Frame) return false;
        TipFeatureChoose_DuzuRoza* choose = host.FeatureChoose();
        TipFeatureFinal_DuzuRoza* final = host.FeatureFinal();
        if (choose != nullptr && choose->IsActive()) {
            if (!player.Looked()) return true;
            // The first choice plays now: a driver without a person reaches the super spins.
            const bool now = player.Choose(2) == 0;
            player.Say("ladder: the player " + std::string(now ? "plays level " : "goes on from level ") +
                       std::to_string(choose->Mode) + (now ? " now" : ""));
            if (now) {
                choose->OnNow();
            } else {
                choose->OnContinue();
            }
            return true;
        }
        if (final != nullptr && final->IsActive()) {
            if (!player.Looked()) return true;
            player.Say("ladder: the player starts level " + std::to_string(final->Mode) + "'s super spins");
            final->OnStart();
            return true;
        }
        return false;
    });
    return parts;
}

namespace {

// The still picture of a broadcast win: the base grid's five reels with the chips on their face, a value chip with
// its multiple of the bet (none for a multiplier below 1), a jackpot chip with its pool's name; an id of 0 or less
// shows a plain symbol.
void DrawReplay(ReplayPicture& picture) {
    using Rules = slotdef::Rules_DuzuRoza;
    HoldChipTable chips(SlotMachineController_DuzuRoza_Cells::ChipBand());
    if (picture.CurSlotData != nullptr) chips.Build(*picture.CurSlotData);
    ReplayPicture::CellSteps steps;
    steps.AfterInit = [&chips](SymbolController& cell, std::int32_t, std::int32_t) {
        const std::int32_t id = cell.CurSymbolData != nullptr ? cell.CurSymbolData->Id : 0;
        if (!Rules::IsChip(id) || Rules::IsJackpotChip(id)) return;
        const auto chip = chips.ChipSymbolData_Id(id);
        if (chip != nullptr && chip->Multiplier >= 1) return;
        if (auto* label = cell.gameObject()->GetComponentInChildren<IconNumberAuto>(true))
            label->gameObject()->SetActive(false);
    };
    ReplayChips{.Band = SlotMachineController_DuzuRoza_Cells::ChipBand(),
                .Faces = {{Rules::FirstChip, Rules::LastChip, SlotMachineController_DuzuRoza_Cells::ChipFaceSprite}},
                .LabelledAbove = Rules::FirstChip - 1,
                .ByCount = false,
                .FiveReels = true,
                .LastPlain = Rules::LastPlain}
        .Draw(picture, steps);
}

}  // namespace

LUMORA_MACHINE_ENTRY(DuzuRoza) {
    auto parts = SlotMachineController_DuzuRoza::RegistryParts();
    parts.Replay = {.Draw = DrawReplay};
    MachineRegistry::Add<SlotMachineController_DuzuRoza>(slotdef::Rules_DuzuRoza::Code,
                                                         SlotMachineController_DuzuRoza::ClassName, std::move(parts));
    engine::TemplateFields::Declare<SlotMachineController_DuzuRoza_S>(SlotMachineController_DuzuRoza_S::ClassName);
}
