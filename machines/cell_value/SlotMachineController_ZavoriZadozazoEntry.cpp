// ZavoriZadozazo in the machine registry: its line jackpots' parts and collected lines for the round check, its
// transcript lines and its replay picture.
#include "machines/cell_value/SlotMachineController_ZavoriZadozazo.h"

#include <algorithm>
#include <map>
#include <utility>

#include "app/payloads/SpinEventData.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "platform/engine/objects/RectTransform.h"
#include "slots/engine/data/LineRewardData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "ui/effects/numbers/IconNumberAuto.h"

MachineRegistry::Parts SlotMachineController_ZavoriZadozazo::RegistryParts() {
    return LineJackpotMachine::RegistryParts(PoolCommand);
}

namespace {

// The still picture of a broadcast win: each wild with its cell's value from `bonus_list` (3 the Mini jackpot, any
// other value that many bet multiples), each scatter with its count in free spins, and reel 5's marked cells
// (`marked_indexes`) with their marks; the cells' indexes run five to a row from the top-left.
void DrawReplay(ReplayPicture& picture) {
    using Self = SlotMachineController_ZavoriZadozazo;
    constexpr std::int32_t kWild = 12;
    constexpr std::int32_t kScatter = 13;
    constexpr std::int32_t kMiniValue = 3;
    // The copy has no controller: its mark template is found (or made) as the machine's start-up does.
    const engine::GameObject* mark =
        picture.MachineObject != nullptr ? Self::MarkTemplate(*picture.MachineObject->gameObject()) : nullptr;
    const engine::Vector2 markAt = Self::MarkTagAnchoredPos;
    const ReplayPicture::SymbolList symbols = picture.Symbols();
    picture.Lay(symbols, false);
    auto record = picture.SpinRecord(false);
    const std::int64_t base = picture.CurSlotData->BetData != nullptr ? picture.CurSlotData->BetData->BaseBet : 0;
    record->BetMultiplier = base > 0 ? picture.Bet / base : 0;
    const bool free = picture.IsFreeSpin();
    const auto& message = *picture.Message;
    ReplayPicture::CellSteps steps;
    steps.Record = [record] { return record; };
    steps.AfterInit = [&](SymbolController& cell, std::int32_t reel, std::int32_t position) {
        const std::int64_t index = 10 + reel - 5 * static_cast<std::int64_t>(position);
        const std::int32_t value = index >= 0 && index < static_cast<std::int64_t>(message.bonus_list.size())
                                       ? message.bonus_list[static_cast<std::size_t>(index)]
                                       : 0;
        const std::int32_t id = cell.CurSymbolData != nullptr ? cell.CurSymbolData->Id : -1;
        if (id == kScatter && value > 0 && free) {
            if (IconNumberAuto* count = picture.AddLabel(cell, nullptr)) {
                count->SetPrefix("freespin_count_");
                count->StringSet(std::to_string(value), 1.0f);
            }
        } else if (id == kWild && value > 0) {
            if (IconNumberAuto* label = picture.AddLabel(cell, nullptr)) {
                if (value == kMiniValue) {
                    label->JackpotSet_Prefix("Mini", 0.0f, "num_");
                } else {
                    label->NumberSet(value * record->BetMultiplier, false);
                }
            }
        }
        if (reel == 4 && position >= 0 && position <= 2 && !message.marked_indexes.empty()) {
            const std::int32_t cellIndex = 4 + 5 * (2 - position);
            const auto& marked = message.marked_indexes;
            if (std::find(marked.begin(), marked.end(), cellIndex) != marked.end())
                cell.TagIcon_Create(mark, markAt, -1);
        }
    };
    picture.Cells(steps);
    picture.DrawOrder();
    picture.Show();
    if (picture.SlotMachineRect != nullptr) {
        if (auto* area = picture.SlotMachineRect->GetComponent<engine::RectTransform>())
            area->anchoredPosition = engine::Vector2(0.0f, -70.0f);
    }
}

}  // namespace

LUMORA_MACHINE_ENTRY(ZavoriZadozazo) {
    auto parts = SlotMachineController_ZavoriZadozazo::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_ZavoriZadozazo::ShownCellValues, "cell values: "},
                                  {SlotMachineController_ZavoriZadozazo::ShownCollected, "collecting line: "}}};
    // Where the still picture of a broadcast win draws its frame.
    parts.Replay.Draw = DrawReplay;
    parts.Replay.Frame = ReplayFrame{.BackgroundAt = engine::Vector2(0.0f, 0.0f), .ReelsAt = engine::Vector2(0.0f, 0.0f), .ReelsSizeOfBackground = true, .FrameAt = engine::Vector2(0.0f, 49.0f)};
    MachineRegistry::Add<SlotMachineController_ZavoriZadozazo>(
        slotdef::Rules_ZavoriZadozazo::Code, SlotMachineController_ZavoriZadozazo::ClassName, std::move(parts));
}
