// RevaviveDer in the machine registry: its border collect's replies and round-check capture, its transcript lines
// and its replay picture.
#include "machines/progressive/SlotMachineController_RevaviveDer.h"

#include <algorithm>
#include <utility>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/objects/GameObject.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "ui/effects/numbers/IconNumberAuto.h"

MachineRegistry::Parts SlotMachineController_RevaviveDer::RegistryParts() {
    using Replies = MachineFeatureReplies;
    // The collect's coins are kept for the free-spin end; a pool command's prize rolls the counter.
    return BorderParts(FeatureCommand, FeatureEvent, RevaviveDerChipsUpdate, false, PoolCommand, Replies::Prize(false));
}

LUMORA_MACHINE_ENTRY(RevaviveDer) {
    auto parts = SlotMachineController_RevaviveDer::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_RevaviveDer::ShownBorders, "scatter borders: "},
                                  {SlotMachineController_RevaviveDer::ShownCollect, "border prize: "}}};
    // The still picture of a broadcast win: the valued scatters (params[7] of a win with 8 params: the cells' numbers,
    // five to a row from the top-left, joined by ",") show the scatter's multiple of the bet on the cell.
    parts.Replay.Draw = [](ReplayPicture& picture) {
        const ReplayPicture::SymbolList symbols = picture.Symbols();
        picture.Lay(symbols, true);
        ReplayPicture::CellSteps steps;
        steps.Record = [&picture] { return picture.SpinRecord(true); };
        steps.AfterInit = [](SymbolController& cell, std::int32_t, std::int32_t) {
            if (cell.CurSymbolData == nullptr) return;
            cell.SymbolIcon_ClearChildren();
            cell.SetSymbolIconAlpha(1.0f);
        };
        picture.Cells(steps);
        picture.DrawOrder();
        const auto& params = picture.Message->params;
        const auto special = picture.CurSlotData->ScaterSpecialDataGet_IndexType_Revaviveder(0, "4");
        if (params.size() == 8 && special != nullptr) {
            std::size_t from = 0;
            while (from <= params[7].size()) {
                const std::size_t comma = std::min(params[7].find(',', from), params[7].size());
                const std::string part = params[7].substr(from, comma - from);
                from = comma + 1;
                const std::int64_t k = part.empty() ? -1 : ReplayPicture::Number(part, -1);
                if (k < 0 || k > 14) continue;
                const auto reel = static_cast<std::int32_t>(k % 5);
                const auto position = static_cast<std::size_t>(2 - k / 5);
                const auto found = picture.CurReelSymbolResultListDic.find(reel);
                if (found == picture.CurReelSymbolResultListDic.end() || position >= found->second.size()) continue;
                SymbolController* cell = found->second[position].get();
                if (cell == nullptr || cell->CurSymbolData == nullptr ||
                    cell->CurSymbolData->Type != SymbolData::kTypeScatter)
                    continue;
                engine::GameObject* label = engine::GameObject::Create(ReplayPicture::LabelName, cell->gameObject());
                label->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
                label->AddComponent<IconNumberAuto>()->NumberSet(picture.Bet * special->Param2, false);
            }
        }
        picture.Show();
    };
    MachineRegistry::Add<SlotMachineController_RevaviveDer>(
        slotdef::Rules_RevaviveDer::Code, SlotMachineController_RevaviveDer::ClassName, std::move(parts));
}
