// VaraVaviv in the machine registry: the coin cause of its pools, the player's answer to the bingo end pop-up, its
// transcript lines and its replay picture.
#include "machines/cell_value/SlotMachineController_VaraVaviv.h"

#include <string>
#include <utility>

#include "app/payloads/BetEventData.h"
#include "machines/cell_value/TipBingoWheel_VaraVaviv.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayChips.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/ui/Button.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "ui/effects/popup/TipEffect.h"

// Holds only the coin cause; the registration at the end of the file adds the tap, transcript and
// replay parts to what this returns.
MachineRegistry::Parts SlotMachineController_VaraVaviv::RegistryParts() {
    MachineRegistry::Parts parts;
    // The pools' coins come with the spin's own coin update; a coin update of the pool command raises nothing.
    parts.CoinCauses.push_back({Rules::PoolCommand, MachineFeatureReplies::Nothing()});
    return parts;
}

// Draws the result through ReplayChips, with one step hooked in ahead of each cell's set-up so
// that the centre wild can be given another face.
void SlotMachineController_VaraVaviv::DrawReplay(ReplayPicture& picture) {
    // In free spins the centre wild shows the face of its multiplier (params[5]: 2, 3 or 5).
    std::string centreFace;
    // A shorter params list is passed over, since index 5 exists only when there are at least six
    // entries.
    if (picture.IsFreeSpin() && picture.Message->params.size() > 5) {
        const std::string& times = picture.Message->params[5];
        const std::string id = std::to_string(Rules::WildId);
        // A multiplier of "3" gives the wild's id followed by "_2". Another text gives an empty
        // name, and the hook below then leaves the cell's face alone.
        centreFace = times == "2" ? id + "_1" : times == "3" ? id + "_2" : times == "5" ? id + "_3" : std::string();
    }
    const auto& dealt = picture.CurReelSymbolResultDataListDic;
    ReplayPicture::CellSteps steps;
    // The hook captures this function's locals by reference, so it may run only while DrawReplay
    // is running, as it does inside the Draw call below.
    steps.BeforeInit = [&](SymbolController& cell, std::int32_t reel, std::int32_t position) {
        std::int32_t made = position;
        // Adds up the sizes of the reels to the left to get one running cell number. With three
        // cells on each reel, reel 2 position 1 becomes 3 + 3 + 1 = 7.
        for (std::int32_t before = 0; before < reel; ++before) made += static_cast<std::int32_t>(dealt.at(before).size());
        const auto& symbol = dealt.at(reel)[static_cast<std::size_t>(position)];
        // The centre cell may hold another symbol or none, so the face is set only when a wild was
        // dealt there.
        if (made == Rules::Centre && symbol != nullptr && symbol->Id == Rules::WildId && !centreFace.empty())
            cell.SymbolSpriteNameSet = centreFace;
    };
    ReplayChips{.Band = ChipBand(),
                .Faces = {{Rules::FirstChip, Rules::LastChip, std::to_string(Rules::ChipPlaceholder)}},
                .LabelledAbove = Rules::FirstChip - 1,
                .JackpotY = 0.0f,
                .ByCount = false,
                .FiveReels = true}
        .Draw(picture, steps);
}

// Returns false when there is no open bingo end pop-up to answer, and true while it is open,
// whether or not the button was pressed.
bool SlotMachineController_VaraVaviv::PlayerTap(SlotMachineController& machine, MachineRegistry::Player& player,
                                               MachineRegistry::TapAt at) {
    auto* self = dynamic_cast<SlotMachineController_VaraVaviv*>(&machine);
    // The cast result is tested first because the later conditions read through it; another
    // machine type gives null here.
    if (self == nullptr || at != MachineRegistry::TapAt::Frame || !self->BingoEndLayer ||
        !self->BingoEndLayer->gameObject()->activeInHierarchy())
        return false;
    // With the pop-up open but its button not yet usable, or the player not yet done looking, the
    // tap counts as handled without a press. Looked is asked only once the button is usable.
    if (!MachineRegistry::Player::Usable(self->BingoEndButton.get()) || !player.Looked()) return true;
    player.Say("the player closes the bingo end pop-up");
    self->BingoEndButton->Press();
    return true;
}

LUMORA_MACHINE_ENTRY(VaraVaviv) {
    auto parts = SlotMachineController_VaraVaviv::RegistryParts();
    parts.Tap = SlotMachineController_VaraVaviv::PlayerTap;
    // Shown pairs each screen key with the words put before its text; the two pop-ups also have a
    // line for closing.
    parts.Transcript = {.Shown = {{SlotMachineController_VaraVaviv::ShownCard, "bingo card: "},
                                  {SlotMachineController_VaraVaviv::ShownFrames, "bingo card frames: "},
                                  {SlotMachineController_VaraVaviv::ShownBingo, "bingo: "},
                                  {SlotMachineController_VaraVaviv::ShownBingoEnd, "bingo end pop-up: "},
                                  {SlotMachineController_VaraVaviv::ShownCentre, "centre wild: "},
                                  {TipBingoWheel_VaraVaviv::ShownAt, "bingo wheel: "}},
                        .Closed = {{SlotMachineController_VaraVaviv::ShownBingoEnd, "bingo end pop-up closed"},
                                   {TipBingoWheel_VaraVaviv::ShownAt, "bingo wheel closed"}},
                        // A chip shows its coins at the bet.
                        .Cell = MachineRegistry::CellTextOf<SlotMachineController_VaraVaviv>(
                            [](const SlotMachineController_VaraVaviv& own, std::int32_t, const SymbolData& symbol) {
                                // The bet record's bet takes precedence over the machine's own
                                // Bet, which stands in when there is no record.
                                const std::int64_t bet = own.BetRecord() ? own.BetRecord()->Bet : own.Bet;
                                return own.ChipReward_N.CellText(symbol, bet);
                            })};
    parts.Replay = {.Frame = ReplayFrame::Framed(-20.0f, 0.0f, -20.0f), .Draw = SlotMachineController_VaraVaviv::DrawReplay};
    // The parts are moved into the registry, so everything must be filled in before this call.
    MachineRegistry::Add<SlotMachineController_VaraVaviv>(slotdef::Rules_VaraVaviv::Code,
                                                          SlotMachineController_VaraVaviv::ClassName, std::move(parts));
}
