// Dazezuvivud in the machine registry: its feature and pool replies, its round-check capture, the player's choice of
// the free-spin type, its transcript lines and its replay frame.
#include "machines/multi_grid/SlotMachineController_Dazezuvivud.h"

#include <string>
#include <utility>

#include "app/payloads/SpinEventData.h"
#include "machines/kit/series/FreeSpinTypeChoice.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayChips.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "machines/multi_grid/SlotMachineController_Dazezuvivud_S.h"
#include "net/MachineFeatureReplies.h"
#include "slotdef/multi_grid/Rules_Dazezuvivud.h"
#include "slots/engine/data/SlotData.h"

namespace {

using Shared = slotdef::Rules_Dazezuvivud;

// The player's choice of the type, at random among the three.
bool AnswerChoice(SlotMachineController& machine, MachineRegistry::Player& player, MachineRegistry::TapAt at) {
    return FreeSpinTypeChoice::PlayerPicks(static_cast<SlotMachineController_Dazezuvivud&>(machine).TypeChoice(),
                                           player, at, Shared::FreeSpinsOf);
}

}  // namespace

MachineRegistry::Parts SlotMachineController_Dazezuvivud::RegistryParts() {
    using Replies = MachineFeatureReplies;
    MachineRegistry::Parts parts;
    parts.Replies = {{Shared::FeatureCommand, Replies::FeatureSelect(FeatureEvent)}};
    // The pools' coins come with the spin that wins them.
    parts.CoinCauses = {{Shared::PoolCommand, Replies::Nothing()}};
    return parts;
}

LUMORA_MACHINE_ENTRY(Dazezuvivud) {
    auto parts = SlotMachineController_Dazezuvivud::RegistryParts();
    parts.Transcript = {
        .Shown = {{SlotMachineController_Dazezuvivud::ShownChoice, "free-spin type: "},
                  {SlotMachineController_Dazezuvivud::ShownGrid, "grids: "},
                  {SlotMachineController_Dazezuvivud_S::ShownMultipliers, "wild multipliers: "},
                  {SlotMachineController_Dazezuvivud_S::ShownBoard, "chip board: "},
                  {SlotMachineController_Dazezuvivud_S::ShownGold, "gold: "},
                  {SlotMachineController_Dazezuvivud_S::ShownCollection, "collection: "}},
        // The transcript writes each grid on its own (the ways grid's cells or the board's): a chip shows its coins
        // at the bet or its tier's name, but not under the wild over its whole reel, which every cell of that reel
        // shows instead.
        .Cell = MachineRegistry::CellTextOf<SlotMachineController_Dazezuvivud_S>(
            [](const SlotMachineController_Dazezuvivud_S& grid, std::int32_t reel, const SymbolData& symbol) {
                if (!grid.SpinRecord() || grid.WholeReelWild(reel) != nullptr) return std::string();
                return grid.Chips().CellText(symbol, grid.SpinRecord()->Bet > 0 ? grid.SpinRecord()->Bet : grid.Bet);
            }),
        .Name = MachineRegistry::CellNameOf<SlotMachineController_Dazezuvivud_S>(
            [](const SlotMachineController_Dazezuvivud_S& grid, std::int32_t reel, std::int32_t, const SymbolData&) {
                if (grid.WholeReelWild(reel) == nullptr || !grid.Grid().CurSlotData) return std::string();
                const auto wild = grid.Grid().CurSlotData->SymbolDataGet_Id(Shared::Wild);
                return wild ? wild->Name : std::string();
            })};
    // The free-spin type the player chooses sets the free spins.
    parts.Transcript.AwardChosen = true;
    parts.Tap = AnswerChoice;
    // The still picture of a broadcast win: the ways grid's window with its chips' values and jackpot names.
    parts.Replay = {.Frame = {}, .Draw = [](ReplayPicture& picture) {
                        ReplayChips{.Band = SlotMachineController_Dazezuvivud_S::ChipBand(),
                                    .Faces = {{Shared::FirstChip, Shared::LastChip, std::to_string(Shared::ChipFace)}},
                                    .LabelledAbove = Shared::Blank}
                            .Draw(picture);
                    }};
    MachineRegistry::Add<SlotMachineController_Dazezuvivud>(Shared::Code, SlotMachineController_Dazezuvivud::ClassName,
                                                            std::move(parts));
    engine::TemplateFields::Declare<SlotMachineController_Dazezuvivud_S>(
        SlotMachineController_Dazezuvivud_S::ClassName);
    engine::TemplateFields::Declare<FreeSpinTypeChoice>(FreeSpinTypeChoice::ClassName);
}
