// The machine's registry entry and what serves only the tools (the headless player, the round check, the replay).

#include "machines/hold/SlotMachineController_Dadivaruva.h"

#include <algorithm>

#include "machines/hold/TipFreeSpinStartStart_Dadivaruva.h"
#include "machines/hold/TipFreeSpinStartStart_Zoredi.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayChips.h"
#include "machines/kit/reels/TallWildFeed.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/time/Routine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/LinkedChips.h"
#include "slots/engine/SpinResultDecoding.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

// The still picture of a broadcast win: the chips (a jackpot chip's face "13"), each with its extra multiplier where
// the message carries one for every cell of a five-reel, three-row window (a plain chip then shows its multiple plus
// the extra minus one, a jackpot chip the extra times the bet), and a wild on three rows drawn once over them.
void DrawReplay(ReplayPicture& picture) {
    const auto band = SlotMachineController_Dadivaruva::ChipBand();
    const auto& extras = picture.CurReelSymbolResultMutiplierDataListDic;
    const auto full = [&extras] {
        if (extras.size() < 5) return false;
        for (std::int32_t reel = 0; reel < 5; ++reel) {
            const auto found = extras.find(reel);
            if (found == extras.end() || found->second.size() != 3) return false;
        }
        return true;
    };
    ReplayChips chips{.Band = band, .Faces = {{16, 25, "12"}, {26, band.LastChip, "13"}}};
    chips.AfterDeal = [](ReplayPicture& p, const std::vector<std::int32_t>& reels) {
        p.CurReelSymbolResultMutiplierDataListDic.clear();
        for (std::int32_t reel = 0; reel < p.CurReelDataCount; ++reel) p.CurReelSymbolResultMutiplierDataListDic[reel];
        const auto& given = p.Message->chip_multiplier;
        for (std::size_t i = 0; i < reels.size() && !given.empty(); ++i) {
            const std::int32_t extra = i < given.size() ? given[i] : -1;
            if (extra >= 0 && reels[i] >= 0) p.CurReelSymbolResultMutiplierDataListDic[reels[i]].push_back(extra);
        }
        for (auto& [reel, list] : p.CurReelSymbolResultMutiplierDataListDic) std::reverse(list.begin(), list.end());
    };
    chips.LabelOf = [&picture, &extras, full](const HoldChipTable& table, const ChipSymbolData& chip, std::int32_t reel,
                                              std::int32_t position) {
        if (!full()) return table.Label(chip, picture.Bet);
        const std::int64_t extra = extras.at(reel).at(static_cast<std::size_t>(position));
        HoldChipTable::ChipLabel label;
        label.Value = table.IsJackpotChip(chip.Id) ? picture.Bet * extra : picture.Bet * (chip.Multiplier + extra - 1);
        return label;
    };
    chips.Draw(picture);
    // A wild on three rows: shown once, on the cell it centres on.
    constexpr std::int32_t kWild = 11;
    for (auto& [reel, reelCells] : picture.CurReelSymbolResultListDic) {
        auto& cells = reelCells;
        if (cells.size() < 3 || cells[0] == nullptr || cells[1] == nullptr || cells[2] == nullptr) continue;
        const auto wild = [&cells](std::size_t at) {
            return cells[at]->CurSymbolData != nullptr && cells[at]->CurSymbolData->Id == kWild;
        };
        const engine::Vector2 origin = picture.CurSlotReelPosList.at(static_cast<std::size_t>(reel));
        const auto moveTo = [&](std::size_t at, float rows) {
            cells[at]->transform()->SetLocalPosition(
                engine::Vector3(origin.x, origin.y + picture.SymbolHeight * rows, 0.0f));
        };
        const bool w0 = wild(0), w1 = wild(1), w2 = wild(2);
        if (w0 && !w1 && !w2) {
            cells[0]->SetSymbolIconAlpha(1.0f);
            moveTo(0, -1.0f);
        } else if (w0 && w1 && !w2) {
            cells[0]->SetSymbolIconAlpha(1.0f);
            cells[1]->SetSymbolIconAlpha(0.0f);
        } else if (w0 && w1 && w2) {
            cells[0]->SetSymbolIconAlpha(0.0f);
            cells[1]->SetSymbolIconAlpha(1.0f);
            cells[2]->SetSymbolIconAlpha(0.0f);
        } else if (!w0 && w1 && w2) {
            cells[1]->SetSymbolIconAlpha(0.0f);
            cells[2]->SetSymbolIconAlpha(1.0f);
        } else if (!w0 && !w1 && w2) {
            cells[2]->SetSymbolIconAlpha(1.0f);
            moveTo(2, 3.0f);
        }
    }
}

}  // namespace

LUMORA_MACHINE_ENTRY(Dadivaruva) {
    // The machine shows its pools' coins by itself.
    MachineRegistry::Add<SlotMachineController_Dadivaruva>(
        slotdef::Rules_Dadivaruva::Code, SlotMachineController_Dadivaruva::ClassName,
        {.CoinCauses = {{"dadivaruvaJackpot", MachineFeatureReplies::Nothing()}},
         .Transcript = {.Shown = {{SlotMachineController_Dadivaruva::ShownLinked, "linked chips: "},
                                  {SlotMachineController_Dadivaruva::ShownColumn, "wild column: "}},
                        .Cell = SlotMachineController_Dadivaruva::ChipCells()},
         .Tap = TipFreeSpinStartStart_Zoredi::PlayerTap,
         // Where the still picture of a broadcast win draws its frame.
         .Replay = {.Frame = {.ReelsSize = engine::Vector2(900.0f, 461.0f), .FrameAt = engine::Vector2(0.0f, 0.0f)},
                    .Draw = DrawReplay}});
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Dadivaruva>(TipFreeSpinStartStart_Dadivaruva::ClassName);
}
