#include "machines/intrusion/SlotMachineController_VezidaDirudu.h"

#include <string>
#include <utility>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "platform/engine/core/Random.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/intrusion/Rules_VezidaDirudu.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

// VezidaDirudu's registry entry, with what only the tools read of the machine: its transcript lines and its replay
// picture.

MachineRegistry::Parts SlotMachineController_VezidaDirudu::RegistryParts() { return {}; }

namespace {

// A wild's sprite on reel `reel` covering `rows` rows: red on the outer reels, blue on the inner ones, none on the
// middle one.
std::string WildSprite(std::int32_t reel, int rows) {
    if (reel == 0 || reel == 4) return "12_r_" + std::to_string(rows);
    if (reel == 1 || reel == 3) return "12_b_" + std::to_string(rows);
    return {};
}

// A stack's container: moved down by half a row per row beyond the first, mirrored on reel 4 (red) and reel 1
// (blue).
void StackContainer(SymbolController& cell, std::int32_t reel, float pitch) {
    const std::string& name = cell.SymbolSpriteNameSet;
    if (name.empty()) {
        cell.SetContainerAnchoredPos(0.0f, 0.0f);
        cell.SetContainerLocalEulerAngles(0.0f, 0.0f, 0.0f);
        return;
    }
    if (name.size() != 6 || name.compare(0, 3, "12_") != 0) return;
    const int rows = name[5] - '0';
    if (rows < 1 || rows > 3) return;
    const bool mirrored = (name[3] == 'r' && reel == 4) || (name[3] == 'b' && reel == 1);
    cell.SetContainerAnchoredPos(0.0f, -0.5f * pitch * static_cast<float>(rows - 1));
    cell.SetContainerLocalEulerAngles(0.0f, mirrored ? 180.0f : 0.0f, 0.0f);
}

// The still picture of a broadcast win: the mystery symbol as a plain symbol, and the red and blue wilds of a reel
// joined into one stack of two or three rows.
void DrawReplay(ReplayPicture& picture) {
    constexpr std::int32_t kWild = 12;
    constexpr std::int32_t kMystery = 14;
    ReplayPicture::SymbolList symbols = picture.Symbols();
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        if (picture.Message->elements[i] == kMystery)
            symbols[i] = picture.CurSlotData->SymbolDataGet_Id(ReplayPicture::Draws().Range(1, 12));
    }
    picture.Lay(symbols, true);
    const auto& dealt = picture.CurReelSymbolResultDataListDic;
    ReplayPicture::CellSteps steps;
    steps.BeforeInit = [&dealt](SymbolController& cell, std::int32_t reel, std::int32_t position) {
        const auto& symbol = dealt.at(reel)[static_cast<std::size_t>(position)];
        cell.SymbolSpriteNameSet = symbol != nullptr && symbol->Id == kWild ? WildSprite(reel, 1) : std::string();
    };
    picture.Cells(steps);
    const float pitch = picture.CurSlotData->ReelsData->SymbolHeight;
    for (auto& [reel, reelCells] : picture.CurReelSymbolResultListDic) {
        auto& cells = reelCells;
        if (cells.size() < 3 || cells[0] == nullptr || cells[1] == nullptr || cells[2] == nullptr) continue;
        const auto wild = [&cells](std::size_t at) {
            return cells[at]->CurSymbolData != nullptr && cells[at]->CurSymbolData->Id == kWild;
        };
        std::vector<std::size_t> covered;
        std::size_t stack = 0;
        int rows = 0;
        if (wild(0) && wild(1) && wild(2)) {
            covered = {0, 1};
            stack = 2;
            rows = 3;
        } else if (wild(0) && wild(1)) {
            covered = {0};
            stack = 1;
            rows = 2;
        } else if (wild(1) && wild(2)) {
            covered = {1};
            stack = 2;
            rows = 2;
        } else {
            continue;
        }
        for (std::size_t at : covered) {
            cells[at]->SetContainerActive(false);
            cells[at]->Link_Type = "0";
        }
        SymbolController& top = *cells[stack];
        top.Link_Type = "1";
        if (const std::string sprite = WildSprite(reel, rows); !sprite.empty()) {
            top.SymbolSpriteNameSet = sprite;
            top.SetSymbolIcon(sprite, true);
        }
        StackContainer(top, reel, pitch);
    }
    picture.DrawOrder();
    picture.Show();
}

}  // namespace

LUMORA_MACHINE_ENTRY(VezidaDirudu) {
    auto parts = SlotMachineController_VezidaDirudu::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_VezidaDirudu::ShownWilds, "mirror wilds: "},
                                  {SlotMachineController_VezidaDirudu::ShownTheme, "mystery symbol: "}}};
    // Where the still picture of a broadcast win draws its frame.
    parts.Replay.Frame = ReplayFrame{.FrameAt = engine::Vector2(0.0f, 9.0f)};
    parts.Replay.Draw = DrawReplay;
    MachineRegistry::Add<SlotMachineController_VezidaDirudu>(
        slotdef::Rules_VezidaDirudu::Code, SlotMachineController_VezidaDirudu::ClassName, std::move(parts));
}
