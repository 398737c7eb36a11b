// DareVazezOvu in the machine registry: its pool command's coin cause and round-check capture, its transcript lines
// and chip cells, and its replay picture.
#include "machines/wheel/SlotMachineController_DareVazezOvu.h"

#include <algorithm>
#include <string>
#include <utility>

#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayChips.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/objects/Transform.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/wheel/Rules_DareVazezOvu.h"

MachineRegistry::Parts SlotMachineController_DareVazezOvu::RegistryParts() {
    MachineRegistry::Parts parts;
    // The jackpots are paid with the spin's coins; a pool command's coin update changes nothing shown.
    parts.CoinCauses.push_back({Shared::PoolCommand, MachineFeatureReplies::Nothing()});
    return parts;
}

void SlotMachineController_DareVazezOvu::DrawReplay(ReplayPicture& picture) {
    // The winner's bet step (params[6]) in its border image on the frame, the last one for a step beyond them.
    const bool named = picture.Message != nullptr && picture.Message->params.size() > 6;
    const std::int64_t step = named ? ReplayPicture::Number(picture.Message->params[6], -1) : -1;
    if (picture.MachineObject != nullptr && step >= 0 && picture.FrameIma != nullptr) {
        const std::vector<engine::Transform*> borders = JackpotPickScene::Children(picture.MachineObject, BetBorderRow);
        if (!borders.empty()) {
            const std::size_t shown = std::min<std::size_t>(static_cast<std::size_t>(step), borders.size() - 1);
            ReplayPicture::Overlay(borders[shown]->gameObject(), picture.FrameIma->transform(), BetBorderRow,
                                   engine::Vector2(152.0f, 12.0f));
        }
    }
    ReplayChips{.Band = ChipLayout(),
                .Faces = {{Shared::FirstChip, Shared::LastChip, std::to_string(Shared::ChipId)}},
                .LabelledAbove = Shared::FirstChip - 1,
                .JackpotY = 0.0f,
                .ByCount = false,
                .FiveReels = true}
        .Draw(picture);
}

LUMORA_MACHINE_ENTRY(DareVazezOvu) {
    auto parts = SlotMachineController_DareVazezOvu::RegistryParts();
    parts.Replay = {.Frame = ReplayFrame::Framed(0.0f, 0.0f, 0.0f, 10.0f, 0.85f, false),
                    .Draw = SlotMachineController_DareVazezOvu::DrawReplay};
    parts.Transcript = {.Shown = {{SlotMachineController_DareVazezOvu::ShownChips, "rising chips: "},
                                  {SlotMachineController_DareVazezOvu::ShownSlides, "chip slide: "},
                                  {SlotMachineController_DareVazezOvu::ShownBoard, "bet window: "},
                                  {SlotMachineController_DareVazezOvu::ShownBorder, "bet border: "}},
                        // A chip cell by its label at the bet: its coins, or its jackpot's or wheel's name.
                        .Cell = MachineRegistry::CellTextOf<SlotMachineController_DareVazezOvu>(
                            [](const SlotMachineController_DareVazezOvu& own, std::int32_t, const SymbolData& symbol) {
                                return own.ChipSymbolStatistics_N.CellText(symbol, own.Bet);
                            })};
    MachineRegistry::Add<SlotMachineController_DareVazezOvu>(
        slotdef::Rules_DareVazezOvu::Code, SlotMachineController_DareVazezOvu::ClassName, std::move(parts));
}
