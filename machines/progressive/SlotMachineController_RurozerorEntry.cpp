// Rurozeror in the machine registry: its border collect's replies and round-check capture, its transcript lines
// and its replay picture.
#include "machines/progressive/SlotMachineController_Rurozeror.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "ui/effects/numbers/IconNumberAuto.h"

// RurozErorChipsUpdate is the same static slot whose address the controller's setup passes as
// Parked, so both sides must go on naming one variable for the kept coins to reach the free-spin
// end.
MachineRegistry::Parts SlotMachineController_Rurozeror::RegistryParts() {
    using Replies = MachineFeatureReplies;
    // The collect's coins are kept for the free-spin end, added to the counter when paid; the pool command's
    // coins the machine shows itself.
    return BorderParts(FeatureCommand, FeatureEvent, RurozErorChipsUpdate, true, PoolCommand, Replies::Nothing());
}

void SlotMachineController_Rurozeror::DrawReplay(ReplayPicture& picture) {
    picture.Lay(picture.Symbols(), false);
    const auto record = picture.SpinRecord(false);
    ReplayPicture::CellSteps steps;
    // The record is fetched once and captured by value, so every cell is given the same one.
    steps.Record = [record] { return record; };
    steps.BeforeInit = [](SymbolController& cell, std::int32_t, std::int32_t) { cell.SymbolSpriteNameSet.clear(); };
    picture.Cells(steps);
    // The borders the message codes by cell: levels 1 to 3, and 4 a full border whose scatter shows its coins.
    const engine::Transform* machine = picture.MachineObject;
    // A missing machine object and a missing child both come back as null, so the uses below need
    // no check of their own before asking for a part.
    const auto part = [machine](const std::string& name) -> const engine::GameObject* {
        const engine::Transform* found = machine != nullptr ? machine->Find(name) : nullptr;
        return found != nullptr ? found->gameObject() : nullptr;
    };
    const std::vector<std::int32_t> codes = picture.CellCodes();
    std::vector<engine::GameObject*> borders;
    for (std::size_t k = 0; k < codes.size(); ++k) {
        SymbolController* cell = picture.BoardCell(k);
        const std::int32_t code = codes[k];
        // The index of a code is also the index of its board cell. Codes outside 1 to 4 and
        // positions without a cell draw nothing.
        if (cell == nullptr || code < 1 || code > Shared::MaxLevel + 1) continue;
        if (code > Shared::MaxLevel) {
            IconNumberAuto* label = picture.AddLabel(*cell, part("IconNumberAuto_Duzezare"));
            // Without a label or slot data the coins are left off, but the border below is still
            // drawn.
            if (label != nullptr && picture.CurSlotData != nullptr) {
                label->Num_Prefix = "number-red-";
                label->NumberSet(ValuedScatterCoins(*picture.CurSlotData, picture.Bet), false);
            }
        }
        // A full border has no artwork number of its own: code 2 takes EffectBorder2, while code 4
        // is cut to 3 and takes EffectBorder3, differing from code 3 only by its coins.
        const std::int32_t level = std::min(code, Shared::MaxLevel);
        const engine::Vector3 at = cell->transform()->localPosition();
        engine::GameObject* border = ReplayPicture::Overlay(part("EffectBorder" + std::to_string(level)),
                                                            picture.ReelsRect->transform(),
                                                            "Border" + std::to_string(level), engine::Vector2(at.x, at.y));
        // An empty object stands in when no overlay could be made, so every entry in the border
        // list can be placed and reordered without a null check.
        if (border == nullptr) border = engine::GameObject::Create("Border" + std::to_string(level), picture.ReelsRect->gameObject());
        border->transform()->SetLocalPosition(at);
        borders.push_back(border);
    }
    // Scatters, then wilds, over their neighbours; every border over every cell.
    for (const auto& [reel, cells] : picture.CurReelSymbolResultListDic) {
        // The last one moved ends on top, so the wild pass must come second. Wild scatters count
        // as wilds here.
        for (const bool wilds : {false, true}) {
            // Walked from the back, so of three lifted cells at 0, 1 and 2, cell 0 is moved last
            // and lies over the other two.
            for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
                const SymbolController* cell = it->get();
                if (cell == nullptr || cell->CurSymbolData == nullptr) continue;
                const std::int32_t type = cell->CurSymbolData->Type;
                const bool lifted = wilds ? type == SymbolData::kTypeWild || type == SymbolData::kTypeWildScatter
                                          : type == SymbolData::kTypeScatter;
                if (lifted) (*it)->transform()->SetAsLastSibling();
            }
        }
    }
    // Has to follow the lifting above, or a raised symbol could cover its border. Moving them in
    // list order keeps the borders' order among themselves.
    for (engine::GameObject* border : borders) border->transform()->SetAsLastSibling();
    picture.Show();
}

LUMORA_MACHINE_ENTRY(Rurozeror) {
    auto parts = SlotMachineController_Rurozeror::RegistryParts();
    ReplayFrame frame = ReplayFrame::Framed(-22.0f, 0.0f, 30.0f);
    frame.LabelsY = 202.0f;
    parts.Replay = {.Frame = frame, .Draw = SlotMachineController_Rurozeror::DrawReplay};
    // These keys are the constants the controller reports under, so a renamed constant stays
    // matched on both sides.
    parts.Transcript = {.Shown = {{SlotMachineController_Rurozeror::ShownBorders, "scatter borders: "},
                                  {SlotMachineController_Rurozeror::ShownCollect, "border prize: "},
                                  {SlotMachineController_Rurozeror::ShownJackpot, "jackpot layer: "}}};
    // The parts are moved into the registry, so they must be complete before this call.
    MachineRegistry::Add<SlotMachineController_Rurozeror>(slotdef::Rules_Rurozeror::Code,
                                                          SlotMachineController_Rurozeror::ClassName, std::move(parts));
}
