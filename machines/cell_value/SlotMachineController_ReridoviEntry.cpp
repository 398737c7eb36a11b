// Reridovi in the machine registry: the coin cause of its pools, its transcript lines and its replay picture.
#include "machines/cell_value/SlotMachineController_Reridovi.h"

#include <memory>
#include <utility>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/ui/Image.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

MachineRegistry::Parts SlotMachineController_Reridovi::RegistryParts() {
    MachineRegistry::Parts parts;
    parts.CoinCauses.push_back({Rules::PoolCommand, MachineFeatureReplies::Prize(false)});
    return parts;
}

// Adds the transcript and replay parts to the coin cause from RegistryParts. The last call moves
// parts into the registry, so a new part must be set before it.
LUMORA_MACHINE_ENTRY(Reridovi) {
    auto parts = SlotMachineController_Reridovi::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_Reridovi::ShownColumns, "wild columns: "}}};
    // Where the still picture of a broadcast win draws its frame, and its drawing: a wild reel's wild drawn once, big,
    // on its middle cell (the others left clear), and wilds drawn over scatters.
    parts.Replay.Frame = ReplayFrame{.FrameAt = engine::Vector2(0.0f, 7.0f)};
    parts.Replay.Draw = [](ReplayPicture& picture) {
        // The sprite is null when the picture has no symbol sprites. The steps below then still
        // clear the other wilds, and the native-size step is left out.
        const std::shared_ptr<engine::Sprite> big =
            picture.Sprites != nullptr ? picture.Sprites->GetSymbolSprite(SlotMachineController_Reridovi::BigWildSprite)
                                       : nullptr;
        const ReplayPicture::SymbolList symbols = picture.Symbols();
        picture.Lay(symbols, false);
        ReplayPicture::CellSteps steps;
        // Leaves anything but a wild alone. With wilds at positions 0, 1 and 2 of a reel, 0 and 2
        // turn transparent and 1 carries the big picture, shifted by a fixed offset.
        steps.AfterInit = [big](SymbolController& cell, std::int32_t, std::int32_t position) {
            if (cell.CurSymbolData == nullptr || cell.CurSymbolData->Type != SymbolData::kTypeWild) return;
            if (position != 1) {
                cell.SetSymbolIconAlpha(0.0f);
                return;
            }
            cell.SetSymbolIcon(big);
            if (engine::Image* icon = cell.SymbolIcon.get(); icon != nullptr && big != nullptr) icon->SetNativeSize();
            cell.SymbolIcon_AnchoredPos(-12.0f, 5.0f);
        };
        picture.Cells(steps);
        // A later sibling is drawn over an earlier one, so the scatter pass runs first and the
        // wild pass, which takes wild scatters too, ends on top. Each pass walks the cells from
        // the back, so of two cells of one kind the one nearer the front of the list covers the
        // other.
        for (auto& [reel, cells] : picture.CurReelSymbolResultListDic) {
            for (const bool wilds : {false, true}) {
                for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
                    SymbolController* cell = it->get();
                    if (cell == nullptr || cell->CurSymbolData == nullptr) continue;
                    const std::int32_t type = cell->CurSymbolData->Type;
                    const bool over = wilds ? type == SymbolData::kTypeWild || type == SymbolData::kTypeWildScatter
                                            : type == SymbolData::kTypeScatter;
                    if (over) cell->transform()->SetAsLastSibling();
                }
            }
        }
        picture.Show();
    };
    MachineRegistry::Add<SlotMachineController_Reridovi>(slotdef::Rules_Reridovi::Code,
                                                         SlotMachineController_Reridovi::ClassName, std::move(parts));
}
