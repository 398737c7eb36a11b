// Vevarivodaviz in the machine registry: its pool command's coin cause, its round-check capture, its transcript lines
// and its replay picture.
#include "machines/progressive/SlotMachineController_Vevarivodaviz.h"

#include <string>
#include <utility>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "net/MachineFeatureReplies.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

MachineRegistry::Parts SlotMachineController_Vevarivodaviz::RegistryParts() {
    MachineRegistry::Parts parts;
    // A pool prize the server pays apart from a spin shows its "+" change.
    parts.CoinCauses.push_back({"underGoldJackpot", MachineFeatureReplies::Prize(true)});
    return parts;
}

void SlotMachineController_Vevarivodaviz::DrawReplay(ReplayPicture& picture) {
    picture.Lay(picture.Symbols(), false);
    const auto record = picture.SpinRecord(false);
    const auto& dealt = picture.CurReelSymbolResultDataListDic;
    // The wild shows the link kind its definition gives it, the jackpot symbol its reel's face.
    ReplayPicture::CellSteps steps;
    steps.Record = [record] { return record; };
    steps.BeforeInit = [&dealt](SymbolController& cell, std::int32_t reel, std::int32_t position) {
        cell.SymbolSpriteNameSet.clear();
        const auto& symbol = dealt.at(reel)[static_cast<std::size_t>(position)];
        if (symbol == nullptr) return;
        if (symbol->Id == WID) cell.SymbolSpriteNameSet = Rules::LinkSprite(symbol->EffectBigNeedCount);
        if (symbol->Id == Rules::Jackpot) cell.SymbolSpriteNameSet = Rules::JackpotSprite(reel);
    };
    picture.Cells(steps);
    // The link wilds the message codes by cell (1 and 2 the kinds), on the wilds only.
    const std::vector<std::int32_t> codes = picture.CellCodes();
    for (std::size_t k = 0; k < codes.size(); ++k) {
        SymbolController* cell = picture.BoardCell(k);
        const std::string sprite = Rules::LinkSprite(codes[k]);
        if (ReplayPicture::IdOf(cell) != WID || sprite.empty()) continue;
        cell->SymbolSpriteNameSet = sprite;
        cell->Intial(cell->CurSymbolData, nullptr, record, false, static_cast<std::int32_t>(k % Rules::Reels), false,
                     nullptr, -1);
    }
    // The link wilds over the others (wilds and scatters are by their binding).
    for (const auto& [reel, cells] : picture.CurReelSymbolResultListDic) {
        for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
            if (*it != nullptr && ((*it)->SymbolSpriteNameSet == Rules::LinkSprite(1) ||
                                   (*it)->SymbolSpriteNameSet == Rules::LinkSprite(2)))
                (*it)->transform()->SetAsLastSibling();
        }
    }
    picture.Show();
}

LUMORA_MACHINE_ENTRY(Vevarivodaviz) {
    auto parts = SlotMachineController_Vevarivodaviz::RegistryParts();
    parts.Replay = {.Frame = ReplayFrame::Framed(0.0f, 0.0f, 0.0f), .Draw = SlotMachineController_Vevarivodaviz::DrawReplay};
    parts.Transcript = {.Shown = {{SlotMachineController_Vevarivodaviz::ShownJackpot, "jackpot: "},
                                  {SlotMachineController_Vevarivodaviz::ShownLinks, "link wilds: "}}};
    MachineRegistry::Add<SlotMachineController_Vevarivodaviz>(
        slotdef::Rules_Vevarivodaviz::Code, SlotMachineController_Vevarivodaviz::ClassName, std::move(parts));
}
